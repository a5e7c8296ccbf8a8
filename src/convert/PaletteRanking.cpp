/*
 * Finds the two lowest palette errors in one pass and words the result.
 */
#include "convert/PaletteRanking.h"

PaletteRank RankPalettes(const Table1<double, 16>& paletteError) {
    // The starting pair may be in the wrong order; p = 2 settles it: errors 5 and 3 give best 2,
    // runner-up 1.
    PaletteRank rank{1, 2};
    for (int p = 2; p <= 16; ++p) {
        if (paletteError(p) < paletteError(rank.best)) {
            rank.runnerUp = rank.best;
            rank.best = p;
        } else if (paletteError(p) < paletteError(rank.runnerUp)) {
            rank.runnerUp = p;
        }
    }
    return rank;
}

std::string BestPaletteMessage(const PaletteRank& rank) {
    return "I think the most accurate palette would be " + std::to_string(rank.best) + " or " +
           std::to_string(rank.runnerUp) + ".";
}
