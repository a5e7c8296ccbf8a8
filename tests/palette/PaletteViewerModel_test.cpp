/*
 * Checks the data behind the palette viewer without opening a window: 240 colour labels, one for
 * each of 15 colours in 16 palettes, and the table of valid colours they mirror. Tests that need
 * program state build it with Viewer, fill the labels with FillPaletteViewer, then toggle, restore
 * or convert and compare labels with tables. A validity entry is -1 while the colour may be used
 * and 0 once it is excluded. The module's tables are addressed by colour and then palette, the
 * label helpers by palette and then colour, so argument order needs care.
 */
#include "palette/PaletteViewerModel.h"

#include "app/MainWindowConversion.h"
#include "app/StartUp.h"

#include <gtest/gtest.h>

namespace {

// Runs the start-up on new state with a fixed list of random numbers, so that each test begins
// from the same values. The viewer member is not part of the start-up and still has its single
// label until a test calls FillPaletteViewer.
struct Viewer {
    Module1 module;
    MainWindowModel main;
    PaletteViewerModel viewer;
    Viewer() {
        RunStartUp(module, main, std::make_unique<FixedSequenceRandom>(std::vector<float>{0.1f, 0.7f, 0.4f}));
    }
    // Indexes the list with no bounds test of its own: before the first fill only palette 1,
    // colour 1 (index 0) may be asked for. The reference points into the live list, so it shows
    // later toggles.
    const ColorLabel& Label(int palette, int color) const {
        return viewer.lblColor[static_cast<std::size_t>(ColorLabelIndex(palette, color))];
    }
};

TEST(PaletteViewerModel, LabelIndicesRunPaletteByPaletteAndComeBack) {
    // Goes through all 16 * 15 pairs in both directions. Palette 3, colour 12 gives 15 * 2 + 11 =
    // 41, and 41 must lead back to 3 and 12.
    for (int p = 1; p <= 16; ++p) {
        for (int c = 1; c <= 15; ++c) {
            const int i = ColorLabelIndex(p, c);
            EXPECT_EQ(i, 15 * (p - 1) + (c - 1)) << "palette " << p << " colour " << c;
            EXPECT_EQ(PaletteOfLabel(i), p) << "index " << i;
            EXPECT_EQ(ColorOfLabel(i), c) << "index " << i;
        }
    }
    // The ends in plain numbers, free of the formula above: indices start at 0 although palettes
    // and colours count from 1, and palette 2 follows directly on colour 15 of palette 1.
    EXPECT_EQ(ColorLabelIndex(1, 1), 0);
    EXPECT_EQ(ColorLabelIndex(1, 15), 14);
    EXPECT_EQ(ColorLabelIndex(2, 1), 15);
    EXPECT_EQ(ColorLabelIndex(16, 15), 239);
}

TEST(PaletteViewerModel, TheFixedControlsSitAtTheirPlaces) {
    struct Case {
        const char* name;
        TwipRect place;
        const char* caption;
        bool centred;
    };
    // Places are in twips, as left, top, width and height. The numbers keep step with the labels,
    // 600 per palette and 360 per colour: 600 * 16 = 9600 and 2040 + 360 * 14 = 7080.
    const Case cases[] = {
        {"cmdRevalid", {6360, 360, 1215, 495}, "&Make All Valid", false},
        {"lblPaletteHeading", {4680, 960, 615, 255}, "Palette", false},
        {"lblColorHeading", {0, 1560, 495, 255}, "Color", false},
        {"lblPaletteNumber1", {600, 1800, 495, 255}, "1", true},
        {"lblPaletteNumber16", {9600, 1800, 495, 255}, "16", true},
        {"lblColorNumber1", {120, 2040, 495, 255}, "1", true},
        {"lblColorNumber15", {120, 7080, 495, 255}, "15", true},
    };
    const auto& controls = PaletteViewerControls();
    EXPECT_EQ(controls.size(), 3u + 16u + 15u);
    for (const Case& c : cases) {
        const auto found =
            std::find_if(controls.begin(), controls.end(),
                         [&](const PaletteViewerControl& control) { return control.name == c.name; });
        // Has to stop the test here, because the lines below dereference the iterator.
        ASSERT_NE(found, controls.end()) << c.name;
        EXPECT_EQ(found->place.left, c.place.left) << c.name;
        EXPECT_EQ(found->place.top, c.place.top) << c.name;
        EXPECT_EQ(found->place.width, c.place.width) << c.name;
        EXPECT_EQ(found->place.height, c.place.height) << c.name;
        EXPECT_EQ(found->caption, c.caption) << c.name;
        EXPECT_EQ(found->centred, c.centred) << c.name;
    }
    for (int n = 1; n <= 16; ++n) {
        // The three single controls take indices 0 to 2, so palette number 1 is at 3 and number 16
        // at 18. The order of the list matters here, not only its content.
        const auto& number = controls[static_cast<std::size_t>(2 + n)];
        EXPECT_EQ(number.caption, std::to_string(n));
        EXPECT_EQ(number.place.left, 600 * n) << "column number " << n;
    }
    for (int n = 1; n <= 15; ++n) {
        // The colour numbers follow the palette numbers, from index 19 for 1 to index 33 for 15,
        // the end of the list.
        const auto& number = controls[static_cast<std::size_t>(18 + n)];
        EXPECT_EQ(number.caption, std::to_string(n));
        EXPECT_EQ(number.place.top, 2040 + 360 * (n - 1)) << "row number " << n;
    }
}

TEST(PaletteViewerModel, AFreshWindowHoldsOnlyTheFirstLabel) {
    const PaletteViewerModel viewer;
    // The one label already stands where palette 1, colour 1 belongs; the others come into being
    // with the first fill.
    ASSERT_EQ(viewer.lblColor.size(), 1u);
    EXPECT_EQ(viewer.lblColor[0].place.left, 600);
    EXPECT_EQ(viewer.lblColor[0].place.top, 2040);
}

TEST(PaletteViewerModel, FillingBuildsAndPaintsEveryLabel) {
    Viewer v;
    // Set before the fill, so that the fill itself has to read the validity table. The colour
    // comes first: this is colour 4 of palette 2.
    v.module.ColorValid(4, 2) = 0;
    FillPaletteViewer(v.viewer, v.module, v.module.ColorValid);
    ASSERT_EQ(v.viewer.lblColor.size(), 240u);
    for (int p = 1; p <= 16; ++p) {
        for (int c = 1; c <= 15; ++c) {
            const ColorLabel& label = v.Label(p, c);
            const bool excluded = p == 2 && c == 4;
            EXPECT_EQ(label.place.left, 600 * p) << "palette " << p << " colour " << c;
            EXPECT_EQ(label.place.top, 2040 + 360 * (c - 1)) << "palette " << p << " colour " << c;
            EXPECT_EQ(label.place.width, 495) << "palette " << p << " colour " << c;
            EXPECT_EQ(label.place.height, 255) << "palette " << p << " colour " << c;
            EXPECT_EQ(label.backColor, v.module.PaletteColors(c, p)) << "palette " << p << " colour " << c;
            EXPECT_EQ(label.foreColor, ShiftColor(v.module.PaletteColors(c, p), 100))
                << "palette " << p << " colour " << c;
            EXPECT_TRUE(label.visible) << "palette " << p << " colour " << c;
            EXPECT_EQ(label.toolTip, ColorLabelToolTip(v.module, p, c)) << "palette " << p << " colour " << c;
            EXPECT_EQ(label.caption, excluded ? "NULL" : "") << "palette " << p << " colour " << c;
            EXPECT_EQ(label.border, excluded) << "palette " << p << " colour " << c;
        }
    }
    EXPECT_EQ(v.viewer.lblColor[239].place.left, 9600);
    EXPECT_EQ(v.viewer.lblColor[239].place.top, 7080);
}

TEST(PaletteViewerModel, ToolTipsNameThePaletteTheColourAndItsComponents) {
    Viewer v;
    EXPECT_EQ(ColorLabelToolTip(v.module, 3, 12), "Palette 3, Color 12, RGB value (140,0,189)");
    EXPECT_EQ(ColorLabelToolTip(v.module, 1, 15), "Palette 1, Color 15, RGB value (255,255,255)");
    EXPECT_EQ(ColorLabelToolTip(v.module, 15, 14), "Palette 15, Color 14, RGB value (8,8,8)");
    EXPECT_EQ(ColorLabelToolTip(v.module, 16, 1), "Palette 16, Color 1, RGB value (247,115,140)");
}

TEST(PaletteViewerModel, RefillingCreatesNoMoreLabelsAndShowsTheSetNowInForce) {
    Viewer v;
    FillPaletteViewer(v.viewer, v.module, v.module.ColorValid);
    // The exclusion and the change of set both fall between two fills, so the second one must
    // reuse the 240 labels, recolour them and pick up the exclusion together.
    v.module.ColorValid(7, 9) = 0;
    ChooseColorSet(v.module, ColorSet::Orvane);
    FillPaletteViewer(v.viewer, v.module, v.module.ColorValid);
    ASSERT_EQ(v.viewer.lblColor.size(), 240u);
    EXPECT_EQ(v.Label(1, 15).backColor, ColorSetEntry(ColorSet::Orvane, 15, 1));
    EXPECT_EQ(v.Label(12, 15).backColor, ColorSetEntry(ColorSet::Orvane, 15, 12));
    // The exclusion stays with its palette and colour number.
    EXPECT_EQ(v.module.ColorValid(7, 9), 0);
    // The same colour as entry (7, 9) of the table. Its caption follows from the validity entry
    // and its back colour from the new set, independently of each other.
    EXPECT_EQ(v.Label(9, 7).caption, "NULL");
    EXPECT_EQ(v.Label(9, 7).backColor, ColorSetEntry(ColorSet::Orvane, 7, 9));
}

TEST(PaletteViewerModel, ToggleTwiceExcludesThenRestoresAndTouchesNothingElse) {
    Viewer v;
    FillPaletteViewer(v.viewer, v.module, v.module.ColorValid);
    // Gives the grid and the current palette known contents, so that a toggle that reset them
    // would fail the comparisons below.
    v.module.PatternGrid.Fill(3);
    v.module.CurrentPalette = 5;
    // A snapshot taken member by member, with the colour tables going over in one assignment
    // through their base class. A member added to Module1 itself is not covered until it is copied
    // here and compared below.
    const Module1 before = [&] {
        Module1 copy;
        static_cast<ColorTables&>(copy) = v.module;
        copy.ColorValid = v.module.ColorValid;
        copy.PatternGrid = v.module.PatternGrid;
        copy.UndoGrid = v.module.UndoGrid;
        copy.CurrentPalette = v.module.CurrentPalette;
        copy.SelectedColor = v.module.SelectedColor;
        copy.AcsEntries = v.module.AcsEntries;
        copy.AcsLast = v.module.AcsLast;
        return copy;
    }();
    const PaletteViewerModel labelsBefore = v.viewer;
    const int index = ColorLabelIndex(3, 12);

    ToggleColorLabel(v.viewer, v.module.ColorValid, index);
    EXPECT_EQ(v.module.ColorValid(12, 3), 0);
    EXPECT_EQ(v.Label(3, 12).caption, "NULL");
    EXPECT_TRUE(v.Label(3, 12).border);
    // Starts from the label as it was and changes the two members a toggle may touch, so that one
    // comparison covers all the rest.
    ColorLabel expected = labelsBefore.lblColor[static_cast<std::size_t>(index)];
    expected.caption = "NULL";
    expected.border = true;
    EXPECT_EQ(v.Label(3, 12), expected); // colours, place and tool tip stay

    // The other 239 labels and their entries must stay as they were. A toggle that swapped colour
    // and palette would mark colour 3 of palette 12 instead and be caught here.
    for (int i = 0; i < 240; ++i) {
        if (i != index) {
            EXPECT_EQ(v.viewer.lblColor[static_cast<std::size_t>(i)],
                      labelsBefore.lblColor[static_cast<std::size_t>(i)])
                << "label " << i;
            EXPECT_EQ(v.module.ColorValid(ColorOfLabel(i), PaletteOfLabel(i)), -1) << "label " << i;
        }
    }
    EXPECT_EQ(v.module.PaletteColors, before.PaletteColors);
    EXPECT_EQ(v.module.PaletteRed, before.PaletteRed);
    EXPECT_EQ(v.module.PatternGrid, before.PatternGrid);
    EXPECT_EQ(v.module.UndoGrid, before.UndoGrid);
    EXPECT_EQ(v.module.CurrentPalette, before.CurrentPalette);
    EXPECT_EQ(v.module.SelectedColor, before.SelectedColor);
    EXPECT_EQ(v.module.AcsEntries, before.AcsEntries);
    EXPECT_EQ(v.module.AcsLast, before.AcsLast);

    ToggleColorLabel(v.viewer, v.module.ColorValid, index);
    // Compares the whole table, so the second toggle has to bring back exactly -1 and not just
    // some value other than 0.
    EXPECT_EQ(v.module.ColorValid, before.ColorValid);
    EXPECT_EQ(v.viewer.lblColor, labelsBefore.lblColor);
}

TEST(PaletteViewerModel, EveryColourCanBeExcludedAndMakeAllValidRestoresThem) {
    Viewer v;
    FillPaletteViewer(v.viewer, v.module, v.module.ColorValid);
    // All colours start valid, so one toggle each excludes all 240, including the last one left in
    // a palette.
    for (int i = 0; i < 240; ++i) {
        ToggleColorLabel(v.viewer, v.module.ColorValid, i);
    }
    for (int p = 1; p <= 16; ++p) {
        for (int c = 1; c <= 15; ++c) {
            EXPECT_EQ(v.module.ColorValid(c, p), 0) << "palette " << p << " colour " << c;
            EXPECT_EQ(v.Label(p, c).caption, "NULL") << "palette " << p << " colour " << c;
        }
    }
    // This call gets only the table and cannot reach the labels; they show the change after the
    // fill that follows.
    MakeAllColorsValid(v.module.ColorValid);
    FillPaletteViewer(v.viewer, v.module, v.module.ColorValid);
    for (int p = 1; p <= 16; ++p) {
        for (int c = 1; c <= 15; ++c) {
            EXPECT_EQ(v.module.ColorValid(c, p), -1) << "palette " << p << " colour " << c;
            EXPECT_EQ(v.Label(p, c).caption, "") << "palette " << p << " colour " << c;
            EXPECT_FALSE(v.Label(p, c).border) << "palette " << p << " colour " << c;
        }
    }
}

// A picture of many colours, so that every palette uses several of its own.
void PaintGradient(Surface& original) {
    // The factors keep each component within a byte: 31 * 8 = 248 and (31 + 31) * 4 = 248.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            original.SetPixel(x, y, PackColor(x * 8, y * 8, (x + y) * 4));
        }
    }
}

// The colour of palette p used most often in p's result.
int MostUsedColor(const MainWindowModel& main, int palette) {
    // One slot per colour number, with slot 0 left out of the search because colours count from 1.
    // Cell values must therefore lie within 0 to 15.
    int counts[16] = {};
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            ++counts[main.Converted(r, c, palette)];
        }
    }
    // Subtracting the start of the array turns the element found into its colour number. On a tie
    // max_element gives the first, so the lowest number wins.
    return static_cast<int>(std::max_element(counts + 1, counts + 16) - counts);
}

TEST(PaletteViewerModel, ExclusionsBindTheNextConversionOnly) {
    for (const bool speckled : {false, true}) {
        Viewer v;
        PaintGradient(v.main.Original);
        FillPaletteViewer(v.viewer, v.module, v.module.ColorValid);
        ConvertClosest(v.module, v.main);
        const int palette = 6;
        // Excluding the colour used most gives the next conversion cells that must change. With a
        // colour the picture never used, the test would pass without showing anything.
        const int excluded = MostUsedColor(v.main, palette);
        const ConvertedTable convertedBefore = v.main.Converted;

        ToggleColorLabel(v.viewer, v.module.ColorValid, ColorLabelIndex(palette, excluded));
        EXPECT_EQ(v.main.Converted, convertedBefore) << "the toggle itself converts nothing";

        if (speckled) {
            ConvertSpeckled(v.module, v.main);
        } else {
            ConvertClosest(v.module, v.main);
        }
        for (int r = 1; r <= 32; ++r) {
            for (int c = 1; c <= 32; ++c) {
                EXPECT_NE(v.main.Converted(r, c, palette), excluded)
                    << "at row " << r << " column " << c << (speckled ? " (speckled)" : " (closest)");
            }
        }
        // The earlier table came from a closest conversion, so only another closest one can be
        // compared with it cell by cell. Nothing was excluded in the other palettes, and their
        // results must be identical.
        if (!speckled) {
            for (int p = 1; p <= 16; ++p) {
                // The palette test in the loop condition skips every row of palette 6, whose cells
                // are meant to change.
                for (int r = 1; r <= 32 && p != palette; ++r) {
                    for (int c = 1; c <= 32; ++c) {
                        ASSERT_EQ(v.main.Converted(r, c, p), convertedBefore(r, c, p))
                            << "palette " << p << " at row " << r << " column " << c;
                    }
                }
            }
        }
    }
}

TEST(PaletteViewerModel, APointFindsItsLabelByArithmetic) {
    Viewer v;
    FillPaletteViewer(v.viewer, v.module, v.module.ColorValid);
    struct Case {
        int x;
        int y;
        std::optional<int> index;
    };
    // A label owns its left and top edges but not the far ones: the first covers x 600 to 1094
    // (600 + 495 - 1) and y 2040 to 2294. The point 1200, 2400 is palette 2, colour 2, index 15 +
    // 1 = 16. An x of 10200 would be a seventeenth column and a y of 7440 a sixteenth row. The
    // last case gives 15 * 9 + 4 = 139.
    const Case cases[] = {
        {600, 2040, 0},
        {1094, 2294, 0},
        {1095, 2040, {}},
        {600, 2295, {}},
        {599, 2040, {}},
        {600, 2039, {}},
        {1200, 2400, 16},
        {9600, 7080, 239},
        {10094, 7334, 239},
        {10200, 2040, {}},
        {600, 7440, {}},
        {0, 0, {}},
        {6000 + 10, 2040 + 360 * 4 + 10, ColorLabelIndex(10, 5)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorLabelAt(v.viewer, c.x, c.y), c.index) << "at " << c.x << ", " << c.y;
    }
    const PaletteViewerModel fresh;
    // Arithmetic alone would answer 16 here, as in the cases above, so the result also has to be
    // held against the number of labels that exist.
    EXPECT_EQ(ColorLabelAt(fresh, 1200, 2400), std::nullopt) << "a label not yet created";
}

} // namespace
