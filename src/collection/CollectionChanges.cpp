/*
 * Compares the entries in use with the AcsSaved snapshot record by record, in order, so that a
 * different length alone counts as a change too.
 */
#include "collection/CollectionChanges.h"

#include "collection/CollectionOperations.h"

#include <algorithm>

bool CollectionHasUnsavedChanges(const Module1& module) {
    const std::span<const PatternRecord> entries = CollectionEntries(module);
    return !std::equal(entries.begin(), entries.end(), module.AcsSaved.begin(), module.AcsSaved.end());
}

void MarkCollectionSaved(Module1& module) {
    const std::span<const PatternRecord> entries = CollectionEntries(module);
    module.AcsSaved.assign(entries.begin(), entries.end());
}
