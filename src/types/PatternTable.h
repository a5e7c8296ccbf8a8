#pragma once
// A pattern: the colour index of each of its 32 x 32 cells, by (row, column) from 1.

#include "types/Table.h"

#include <cstdint>

using PatternTable = Table2<std::int16_t, 32, 32>;
