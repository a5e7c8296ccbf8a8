#pragma once
// Whether the collection holds work that no file has: entries added, renamed, moved or removed
// since it was last saved or loaded (or since start-up, when it was empty).

#include "state/Module1.h"

// True when the entries in use differ from those last saved or loaded. Changes undone by hand (an
// entry moved down and up again) leave nothing to lose.
bool CollectionHasUnsavedChanges(const Module1& module);

// The collection as it is now is the one a file holds: after a save or a load.
void MarkCollectionSaved(Module1& module);
