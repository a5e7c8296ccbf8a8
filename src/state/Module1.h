#pragma once
// The state every window shares. One instance is made at start and handed by reference to every
// window; tests make their own.

#include "convert/RandomSource.h"
#include "palette/ColorSets.h"
#include "types/PatternRecord.h"
#include "types/PatternTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Module1 : ColorTables {
    ColorValidTable ColorValid;      // -1 usable by conversion, 0 excluded
    PatternTable PatternGrid;        // the pattern open in the Design View
    std::string PatternName;         // its name in the collection; empty for a conversion result
    PatternTable UndoGrid;           // its one-step undo copy
    std::int16_t CurrentPalette = 0; // palette in which PatternGrid is read; 0 = no pattern yet
    std::int16_t SelectedColor = 0;  // colour index the Design View paints with
    std::vector<PatternRecord> AcsEntries = std::vector<PatternRecord>(1); // the collection, from index 0
    std::int16_t AcsLast = -1;           // index of the last entry in use; -1 = empty
    std::vector<PatternRecord> AcsSaved; // the entries as last saved or loaded (see CollectionChanges)
    std::unique_ptr<RandomSource> Random;

    float Rnd() { return Random->NextUniform(); }
};
