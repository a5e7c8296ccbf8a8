#pragma once
// The collection's operations on the shared state: adding the current pattern, renaming, moving,
// removing, replacing it from a file, and opening an entry as the current pattern. Operations on
// the selected entry take its row s (-1 = nothing selected). When they change the collection they
// return the row to select once the list is rebuilt (-1 = none); nothing means nothing happened.

#include "state/Module1.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr const char* kCollectionFull = "The collection is full: it holds 32768 patterns.";

// The number of entries in use, AcsLast + 1.
int CollectionCount(const Module1& module);

// The entries in use, in order.
std::span<const PatternRecord> CollectionEntries(const Module1& module);

// "temp" and five groups of a space and a digit 1..9 drawn from the shared generator, then two spaces.
std::string GeneratedEntryName(Module1& module);

// Appends PatternGrid in CurrentPalette under a generated name. False, changing nothing, when the
// collection already holds 32768 entries.
bool AddCurrentPatternToCollection(Module1& module);

// Exchanges two existing entries whole.
void SwapCollectionEntries(Module1& module, std::int16_t a, std::int16_t b);

// Makes entry `index` the current pattern, with its palette and name; no undo copy. Nothing when
// index < 0.
void LoadPatternFromCollection(Module1& module, std::int16_t index);

// Stores `text` (UTF-8) as the selected entry's name; s stays selected.
std::optional<int> ChangeEntryName(Module1& module, int s, const std::string& text);

// Move the selected entry one place; it stays selected. Nothing at the ends.
std::optional<int> MoveEntryUp(Module1& module, int s);
std::optional<int> MoveEntryDown(Module1& module, int s);

// Removes the selected entry; the entry after it is selected, else the new last one.
std::optional<int> RemoveEntry(Module1& module, int s);

// The collection becomes exactly these records (at most 32768).
void ReplaceCollection(Module1& module, std::vector<PatternRecord> records);

// The list's rows: every name as stored, decoded, trailing spaces included.
std::vector<std::string> CollectionListNames(const Module1& module);
