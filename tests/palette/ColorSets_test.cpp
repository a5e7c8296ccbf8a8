/*
 * Checks the built-in colour sets in two stages: first the entries ColorSetEntry returns, then the
 * ColorTables that ChooseColorSet fills from them. A checksum over each set guards the values, and
 * spot checks guard their positions. Colours run from 1 to 15 and palettes from 1 to 16, and the
 * colour comes first in every lookup. The last test reuses one ColorTables for all the sets, so it
 * also shows that a new choice replaces everything the previous one left.
 */
#include "palette/ColorSets.h"

#include <gtest/gtest.h>

namespace {

// Turns the packed value, which has red in its lowest byte, back into RRGGBB so that it can be
// compared with the tables as written.
std::uint32_t Entry(ColorSet set, int color, int palette) {
    return RrggbbFromPacked(ColorSetEntry(set, color, palette));
}

// Sum of every entry read as the RRGGBB number written in the tables, added up from the tables by
// hand; a single mistyped digit changes it.
TEST(ColorSets, EachSetMatchesItsTableChecksum) {
    struct Case {
        ColorSet set;
        std::uint64_t sum;
    };
    const Case cases[] = {
        {ColorSet::VendrickNew, 2364698157u},
        {ColorSet::Community, 2145768942u},
        {ColorSet::Orvane, 1253890397u},
        {ColorSet::VendrickOld, 2346759665u},
    };
    for (const Case& c : cases) {
        std::uint64_t sum = 0;
        for (int p = 1; p <= 16; ++p) {
            for (int k = 1; k <= 15; ++k) {
                // Adds up 16 * 15 = 240 entries per set. The order of the terms does not affect a
                // sum, so two entries that changed places would go unnoticed here; the spot checks
                // below cover that.
                sum += Entry(c.set, k, p);
            }
        }
        EXPECT_EQ(sum, c.sum) << "set " << static_cast<int>(c.set);
    }
}

// Spot checks spread over every palette of every set: (set, palette, colour, RRGGBB).
TEST(ColorSets, SpotChecksAcrossPalettes) {
    struct Case {
        ColorSet set;
        int palette;
        int color;
        std::uint32_t value;
    };
    using S = ColorSet;
    // These rows give the palette before the colour, the reverse of Entry's arguments, which is
    // why the call below swaps them. Some rows hold equal values on purpose of position: Orvane's
    // palette 2 has 0xFFFF74 at both colour 5 and colour 6, and each place is checked.
    const Case cases[] = {
        {S::VendrickNew, 1, 1, 0xFF0000},   {S::VendrickNew, 2, 14, 0x9C9C9C},
        {S::VendrickNew, 3, 12, 0x8C00BD},  {S::VendrickNew, 4, 7, 0x005AA5},
        {S::VendrickNew, 5, 10, 0xE79C8C},  {S::VendrickNew, 6, 13, 0x636363},
        {S::VendrickNew, 7, 8, 0x8CA5FF},   {S::VendrickNew, 8, 11, 0xD6CE31},
        {S::VendrickNew, 9, 4, 0x525AFF},   {S::VendrickNew, 10, 3, 0xD608FF},
        {S::VendrickNew, 11, 10, 0xCE8C21}, {S::VendrickNew, 12, 15, 0x8400AD},
        {S::VendrickNew, 13, 15, 0x21424A}, {S::VendrickNew, 14, 6, 0xA58C7B},
        {S::VendrickNew, 15, 9, 0x6B6B6B},  {S::VendrickNew, 16, 13, 0xFFBD6B},
        {S::Community, 1, 12, 0x894BDB},    {S::Community, 2, 6, 0xCCFF10},
        {S::Community, 3, 5, 0xA1A900},     {S::Community, 4, 14, 0x000049},
        {S::Community, 5, 1, 0x977D3B},     {S::Community, 6, 11, 0x7CFFFF},
        {S::Community, 7, 11, 0xFF7F94},    {S::Community, 8, 1, 0x040100},
        {S::Community, 9, 6, 0xD20B51},     {S::Community, 10, 9, 0xC9AAF8},
        {S::Community, 11, 12, 0x2C0E12},   {S::Community, 12, 15, 0x3C044D},
        {S::Community, 13, 15, 0x092D07},   {S::Community, 14, 14, 0x150000},
        {S::Community, 15, 8, 0x808080},    {S::Community, 16, 12, 0xFF9E48},
        {S::Orvane, 1, 9, 0x4CB9F2},        {S::Orvane, 2, 5, 0xFFFF74},
        {S::Orvane, 2, 6, 0xFFFF74},        {S::Orvane, 3, 13, 0xBF1384},
        {S::Orvane, 6, 4, 0xFFF1BB},        {S::Orvane, 7, 13, 0x595A53},
        {S::Orvane, 8, 12, 0xF0EBC6},       {S::Orvane, 11, 13, 0x858395},
        {S::Orvane, 16, 15, 0xF9FEFC},      {S::VendrickOld, 1, 14, 0x040721},
        {S::VendrickOld, 2, 3, 0xFEFF80},   {S::VendrickOld, 2, 6, 0xFEFF80},
        {S::VendrickOld, 3, 8, 0x05B870},   {S::VendrickOld, 4, 10, 0x42AF30},
        {S::VendrickOld, 5, 9, 0xF8EEFA},   {S::VendrickOld, 6, 13, 0x527081},
        {S::VendrickOld, 7, 12, 0xF5E8ED},  {S::VendrickOld, 8, 5, 0x241228},
        {S::VendrickOld, 9, 7, 0x87AEEB},   {S::VendrickOld, 10, 6, 0xC0C0EA},
        {S::VendrickOld, 11, 10, 0xDDC061}, {S::VendrickOld, 12, 15, 0x6968A5},
        {S::VendrickOld, 13, 15, 0x26404A}, {S::VendrickOld, 14, 1, 0xEBE3E7},
        {S::VendrickOld, 14, 4, 0xEBE3E7},  {S::VendrickOld, 15, 15, 0x010101},
        {S::VendrickOld, 16, 9, 0x6B3C92},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Entry(c.set, c.color, c.palette), c.value)
            << "set " << static_cast<int>(c.set) << " palette " << c.palette << " colour " << c.color;
    }
}

TEST(ColorSets, OrvaneBlackPalettesAreLoadedAsBlack) {
    // These are the eight palettes of Orvane that have no row among the spot checks. All 15
    // colours in each must read as 0, so none of them adds to that set's checksum.
    for (int p : {4, 5, 9, 10, 12, 13, 14, 15}) {
        for (int k = 1; k <= 15; ++k) {
            EXPECT_EQ(Entry(ColorSet::Orvane, k, p), 0u) << "palette " << p << " colour " << k;
        }
    }
}

TEST(ColorSets, ChoosingFillsAndSplitsEveryEntry) {
    ColorTables tables;
    EXPECT_EQ(tables.PaletteColors(15, 1), 0); // black before the first choice
    for (ColorSet set :
         {ColorSet::Community, ColorSet::VendrickNew, ColorSet::Orvane, ColorSet::VendrickOld}) {
        // The same tables are filled again for each set. Orvane follows VendrickNew, so its black
        // palettes must overwrite colours left by the earlier choice; skipping zero entries would
        // fail here.
        ChooseColorSet(tables, set);
        for (int p = 1; p <= 16; ++p) {
            for (int k = 1; k <= 15; ++k) {
                const PackedColor x = tables.PaletteColors(k, p);
                ASSERT_EQ(x, ColorSetEntry(set, k, p));
                // The red, green and blue tables are stored apart from the packed one. Packing
                // them again must give the same value, which shows that all four were filled
                // together.
                EXPECT_EQ(
                    PackColor(tables.PaletteRed(k, p), tables.PaletteGreen(k, p), tables.PaletteBlue(k, p)),
                    x);
            }
        }
    }
    ChooseColorSet(tables, ColorSet::Community);
    // Community's palette 6, colour 11 is 0x7CFFFF. Its channels differ, so red and blue exchanged
    // would be noticed: 0x7C is 124 and belongs to red.
    EXPECT_EQ(tables.PaletteRed(11, 6), 124);
    EXPECT_EQ(tables.PaletteGreen(11, 6), 255);
    EXPECT_EQ(tables.PaletteBlue(11, 6), 255);
    // A copy taken before the same set is chosen again; the second choice must leave the packed
    // and red tables exactly as they were.
    const ColorTables before = tables;
    ChooseColorSet(tables, ColorSet::Community);
    EXPECT_TRUE(before.PaletteColors == tables.PaletteColors && before.PaletteRed == tables.PaletteRed);
}

} // namespace
