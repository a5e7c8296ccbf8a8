#pragma once
// A mural's tiles as collection records, named "NAME r-c" in reading order, and added to the
// collection all together or not at all: half a mural is of no use in the game.

#include "convert/Mural.h"
#include "state/Module1.h"
#include "types/PatternRecord.h"

#include <optional>
#include <string>
#include <vector>

// "NAME r-c" (UTF-8). A record's name holds 16 characters, so NAME is shortened (and trailing spaces
// dropped) as far as the tile's place needs, which always survives: every tile's name differs.
std::string MuralTileName(const std::string& name, int row, int column);

// The tiles as records, in reading order.
std::vector<PatternRecord> MuralRecords(const Mural& mural, const std::string& name);

// Empty when `freeRecords` can take `tiles`; otherwise the sentence saying how many are free.
std::string MuralRoomProblem(int freeRecords, int tiles);

// Appends every tile to the collection. Nothing is added, and the problem is returned, when the
// collection has no room for all of them.
std::optional<std::string> AddMuralToCollection(Module1& module, const Mural& mural, const std::string& name);
