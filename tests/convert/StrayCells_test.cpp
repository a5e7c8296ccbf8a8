/*
 * Checks the clean-up that recolours lone cells and short runs of a finished pattern with a
 * neighbour's colour, as long as the added difference from the picture stays within a share of
 * what the pattern already had. Most tests build a Field, a picture with its pattern in a
 * three-colour palette, place cells in it with Set, call CleanUp, and read the pattern back
 * through At or Difference. The converter test then compares whole conversions with and without
 * clean-up, and the last test covers the run counting that the others use as their measure.
 */
#include "convert/StrayCells.h"

#include "convert/CieLab.h"
#include "convert/Conversion.h"
#include "convert/RowRunCount.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr Rgb kRed{200, 60, 60};
constexpr Rgb kBlue{60, 60, 200};
constexpr Rgb kGreen{60, 180, 60};
// Colour numbers start at 1, in the order of the inks in Field, so a cell's ink is inks[index -
// 1].
constexpr std::int16_t R = 1, B = 2, G = 3;

// Palette 1 of red, blue and green alone (every other colour excluded), on a box of `size`.
struct Field {
    ColorTables colors;
    ColorValidTable valid;
    BoxSize size;
    CellBox box;
    CellIndices indices;

    explicit Field(BoxSize boxSize = {8, 6}) : size(boxSize), box(boxSize) {
        valid.Fill(0);
        const Rgb inks[] = {kRed, kBlue, kGreen};
        for (int k = 1; k <= 3; ++k) {
            const Rgb& c = inks[k - 1];
            // The separate components and the packed colour are set together, so the tables
            // describe one and the same colour.
            colors.PaletteRed(k, 1) = c.red;
            colors.PaletteGreen(k, 1) = c.green;
            colors.PaletteBlue(k, 1) = c.blue;
            colors.PaletteColors(k, 1) = PackColor(c.red, c.green, c.blue);
            // -1 admits a colour to the palette; the 0 filled in above excludes it.
            valid(k, 1) = -1;
        }
        // Every cell a little off red, so that the pattern has a difference to spend a share of.
        for (int y = 0; y < size.rows; ++y) {
            for (int x = 0; x < size.columns; ++x) {
                // Red moves by -8 to 8 and green by 0 to 8, far too little to make blue or green
                // the nearer colour.
                Set(x, y, {kRed.red - 8 + (x * 7 + y * 3) % 17, kRed.green + (x + y) % 9, kRed.blue}, R);
            }
        }
    }
    // Sets the picture's colour and the pattern's index independently. The index is not checked
    // against the nearest colour, so a test can place a cell that fits badly.
    void Set(int x, int y, Rgb picture, std::int16_t index) {
        box.SetCell(x, y, PackColor(picture.red, picture.green, picture.blue));
        // Only the first call, from the constructor, makes the pattern grow, to one entry for each
        // cell; later calls find it at full size.
        indices.resize(static_cast<std::size_t>(size.columns * size.rows), R);
        indices[static_cast<std::size_t>(y * size.columns + x)] = index;
    }
    std::int16_t At(int x, int y) const { return indices[static_cast<std::size_t>(y * size.columns + x)]; }
    PerceptualPalette Palette() const { return PerceptualPaletteOf({colors, valid}, 1); }
    // Changes the pattern in place and leaves the picture alone. The cap is a share of the
    // difference before the clean-up, so 1.0 allows that difference to double.
    void CleanUp(int shortestRun, double cap = kCleanUpCap) {
        CleanUpStrayCells(indices, CellLabsOf(box), size, Palette(), shortestRun, cap);
    }
    // The pattern's summed difference from the box, by the published formulas.
    double Difference() const {
        const Rgb inks[] = {kRed, kBlue, kGreen};
        double sum = 0.0;
        for (int y = 0; y < size.rows; ++y) {
            for (int x = 0; x < size.columns; ++x) {
                // The index must be 1 to 3 here; the test that places a cell of index 0 does not
                // ask for the difference.
                sum += CieDe2000(LabFromSrgb(SplitColor(box.Cell(x, y))), LabFromSrgb(inks[At(x, y) - 1]));
            }
        }
        return sum;
    }
};

// A colour `share` of the way from `from` to `to`.
Rgb Between(Rgb from, Rgb to, double share) {
    // Adding 0.5 before the cut rounds to the nearest value, as the components are not negative.
    // Red to blue at 0.55 gives (123, 60, 137).
    auto mix = [share](int a, int b) { return static_cast<int>(a + share * (b - a) + 0.5); };
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
}

TEST(StrayCells, AStrayCellTakesTheColourItsNeighboursShare) {
    struct Case {
        std::string what;
        int x, y;
    };
    // Cells on the border have fewer neighbours to agree on a colour, and the corner is the last
    // cell of the pattern, where a read past the end would happen.
    for (const Case& c : {Case{"inside", 3, 2}, Case{"on the edge", 0, 3}, Case{"in the corner", 7, 5}}) {
        Field field;
        field.Set(c.x, c.y, Between(kRed, kBlue, 0.55), B); // just nearer blue: a blue speck
        field.CleanUp(1, 1.0);
        EXPECT_EQ(field.At(c.x, c.y), R) << c.what;
    }
}

TEST(StrayCells, NothingChangesWithoutCleanUpOrWhereTheCellIsNotStray) {
    Field field;
    field.Set(3, 2, Between(kRed, kBlue, 0.55), B);
    field.Set(4, 2, Between(kRed, kBlue, 0.55), B); // two blue cells side by side: a run of 2
    // The first three clean-ups must all leave this pattern as it is, so they can run one after
    // another on the same field. The call that does merge the pair has to come last.
    const CellIndices before = field.indices;
    field.CleanUp(0);
    EXPECT_EQ(field.indices, before) << "off";
    field.CleanUp(1, 1.0);
    EXPECT_EQ(field.indices, before) << "a pair is not stray";
    field.CleanUp(2, 1.0);
    EXPECT_EQ(field.indices, before) << "a run of 2 is not shorter than 2";
    field.CleanUp(3, 1.0);
    EXPECT_EQ(field.At(3, 2), R) << "a run of 2 merges when runs shorter than 3 do";
    EXPECT_EQ(field.At(4, 2), R);
}

TEST(StrayCells, AShortRunMergesIntoTheNeighbourRunThatCostsLess) {
    Field field({10, 3});
    // Row 1: red red | blue x4 | green green green green; the cells under "blue x4" lie between
    // blue and green, so merging them into the green run costs less than into the red one.
    for (int x = 2; x < 10; ++x) {
        for (int y = 0; y < 3; ++y) {
            field.Set(x, y, x < 6 ? Between(kBlue, kGreen, 0.2) : kGreen, x < 6 ? B : G);
        }
    }
    // The picture here is (60, 132, 116), between green and blue. The cell's left neighbour in the
    // row is red and its right one blue, so both are on offer and blue is the cheaper.
    field.Set(2, 1, Between(kGreen, kBlue, 0.4), G); // a one-cell run in the middle row
    field.CleanUp(2, 1.0);
    EXPECT_EQ(field.At(2, 1), B) << "merged into its neighbours on both sides";
}

TEST(StrayCells, TheCheapestChangesAreMadeFirstUntilTheCapIsReached) {
    Field field;
    field.Set(2, 2, Between(kRed, kBlue, 0.52), B); // nearly as near red: cheap to clean
    field.Set(5, 3, Between(kRed, kBlue, 0.9), B);  // far from red: dear
    // The cost of a change is how much the cell's difference grows, not how far it is from the new
    // colour: the distance to red less the distance to the blue it has now.
    const double cheap = CieDe2000(LabFromSrgb(Between(kRed, kBlue, 0.52)), LabFromSrgb(kRed)) -
                         CieDe2000(LabFromSrgb(Between(kRed, kBlue, 0.52)), LabFromSrgb(kBlue));
    const double dear = CieDe2000(LabFromSrgb(Between(kRed, kBlue, 0.9)), LabFromSrgb(kRed)) -
                        CieDe2000(LabFromSrgb(Between(kRed, kBlue, 0.9)), LabFromSrgb(kBlue));
    ASSERT_LT(cheap * 2, dear);
    const double before = field.Difference();
    // Copied before the first clean-up, so both caps are tried on the same pattern.
    Field both = field;
    // Dividing by the difference before turns an amount into a share. The midpoint pays for the
    // cheap change, but not for the dear one, alone or on top of it. With costs of 2 and 6 the
    // room would be 4.
    field.CleanUp(1, (cheap + dear) / 2 / before); // room for the cheap one alone
    EXPECT_EQ(field.At(2, 2), R);
    EXPECT_EQ(field.At(5, 3), B);
    both.CleanUp(1, 2 * (cheap + dear) / before);
    EXPECT_EQ(both.At(2, 2), R);
    EXPECT_EQ(both.At(5, 3), R);
}

TEST(StrayCells, ACellOfNoUsableColourIsLeftAlone) {
    Field field;
    // A single cell unlike all its neighbours, which would count as stray if its index were a
    // colour. The second speck must still be mended, which shows that the clean-up did run.
    field.Set(3, 2, kBlue, 0);
    field.Set(4, 4, Between(kRed, kBlue, 0.55), B);
    field.CleanUp(3, 1.0);
    EXPECT_EQ(field.At(3, 2), 0);
    EXPECT_EQ(field.At(4, 4), R);
}

// A busy picture's closest-colour pattern: the clean-up saves runs and keeps within its cap.
TEST(StrayCells, OnABusyPatternSavesRunsWithinTheCap) {
    for (const int shortestRun : {1, 2, 3, 5}) {
        for (const double cap : {0.0, 0.03, 0.1}) {
            Field field({32, 32});
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    const double share =
                        0.5 + 0.45 * std::sin(x * 0.7 + y * 0.3) * std::cos(y * 0.5 - x * 0.2);
                    const Rgb c = Between(x < 16 ? kRed : kGreen, kBlue, share);
                    const double toRed = CieDe2000(LabFromSrgb(c), LabFromSrgb(kRed));
                    const double toBlue = CieDe2000(LabFromSrgb(c), LabFromSrgb(kBlue));
                    const double toGreen = CieDe2000(LabFromSrgb(c), LabFromSrgb(kGreen));
                    // Each cell starts with its nearest colour, ties going to red and then blue.
                    // The cap of 0 relies on this: a change then cannot lower the difference, so
                    // none is free.
                    field.Set(x, y, c, toRed <= toBlue && toRed <= toGreen ? R : toBlue <= toGreen ? B : G);
                }
            }
            const double before = field.Difference();
            const int runsBefore = RowRunCount(field.indices, field.size);
            field.CleanUp(shortestRun, cap);
            const std::string what = "runs < " + std::to_string(shortestRun) + ", cap " + std::to_string(cap);
            // The small allowance absorbs rounding between this sum and the one the clean-up
            // keeps.
            EXPECT_LE(field.Difference(), before * (1.0 + cap) + 0.01) << what;
            const int runsAfter = RowRunCount(field.indices, field.size);
            if (cap == 0.0) {
                EXPECT_EQ(runsAfter, runsBefore) << what << ": nearest colours cost something to change";
            } else {
                EXPECT_LT(runsAfter, runsBefore) << what;
            }
        }
    }
}

TEST(StrayCells, TheConverterCleansEveryPaletteAndKeepsTheScoresAndRanking) {
    ColorTables colors;
    ChooseColorSet(colors, ColorSet::VendrickNew);
    ColorValidTable valid;
    valid.Fill(-1);
    Surface box;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            box.SetPixel(x, y,
                         PackColor((x * 37 + y * 11) % 256, (x * 5 + y * 73) % 256, (x * y + 3 * x) % 256));
        }
    }
    MersenneRandom random(1);
    for (const ConversionMethod method : {ConversionMethod::Closest, ConversionMethod::Speckled}) {
        ConverterSettings plain{method};
        ConverterSettings cleaned = plain;
        cleaned.cleanup = 3;
        // Two generators with the same seed give both conversions the same random numbers. With
        // one shared generator the second conversion would continue the sequence, and its pattern
        // could differ without any clean-up.
        MersenneRandom one(5), two(5);
        const ConversionResult before = ConvertBox(box, {colors, valid}, plain, one, StartingConversion());
        const ConversionResult after = ConvertBox(box, {colors, valid}, cleaned, two, StartingConversion());
        // The patterns do change, as the run counts below show, so equal scores mean that the
        // clean-up does not enter into them or into the ranking.
        EXPECT_EQ(after.scores, before.scores);
        EXPECT_EQ(after.rank, before.rank);
        for (int p = 1; p <= 16; ++p) {
            EXPECT_LT(RowRunCount(after.Pattern(p)), RowRunCount(before.Pattern(p))) << "palette " << p;
        }
    }
}

TEST(RowRunCount, CountsTheColourChangesAlongEachRowAndOneForEachRow) {
    CellIndices indices = {1, 1, 2, 2, 2, 1, //
                           3, 3, 3, 3, 3, 3, //
                           1, 2, 1, 2, 1, 2};
    EXPECT_EQ(RowRunCount(indices, {6, 3}), 3 + 1 + 6);
    // A row's last cell and the next row's first are not one run.
    EXPECT_EQ(RowRunCount(CellIndices(12, 4), {3, 4}), 4);
    PatternTable pattern;
    pattern.Fill(7);
    pattern(5, 1) = 2;
    pattern(5, 32) = 2;
    pattern(9, 16) = 3;
    // A changed cell at either end of row 5 splits off one run more, while the one inside row 9
    // adds two, itself and the rest of the row after it.
    EXPECT_EQ(RowRunCount(pattern), 32 + 2 + 2);
}

} // namespace
