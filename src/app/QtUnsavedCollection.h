#pragma once
// The question before the collection's unsaved changes would be lost (closing the program,
// quitting, opening another collection file in their place).

class AppWindows;

inline constexpr const char* kSaveCollectionQuestion = "Save the collection before closing?";
// The same when another collection file is to replace it.
inline constexpr const char* kSaveBeforeOpeningQuestion = "Save the collection before opening another?";

// Asks `question` (Save, Discard, Cancel) when the collection has changes no file holds; nothing is
// asked otherwise. Save runs the collection's own save (its dialog, its failure message). True when
// the caller may go on: nothing to lose, discarded, or saved.
bool ConfirmCollectionSaved(AppWindows& app, const char* question = kSaveCollectionQuestion);
