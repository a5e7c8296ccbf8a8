/*
 * Checks the sheet as pure geometry, with no painting: LayOutSheet turns a pattern source and
 * options into lists of texts, boxes, lines and legend rows measured in points, and the tests
 * search those lists by content or position. FitTitle is also tested alone, with and without a
 * measuring function. List order matters for lines, because later ones are drawn over earlier
 * ones. The helpers return pointers into the layout, which must therefore outlive them.
 */
#include "sheet/SheetLayout.h"

#include "SheetFixture.h"
#include "sheet/ContrastText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Returns the first exact match, or nullptr when there is none. A bare number such as "3" occurs
// in cells, along the edges and in the legend, so this suits only texts that are distinctive, like
// a title or a colour value.
const SheetText* FindText(const SheetLayout& sheet, const std::string& text) {
    const auto found = std::find_if(sheet.texts.begin(), sheet.texts.end(),
                                    [&](const SheetText& t) { return t.text == text; });
    return found == sheet.texts.end() ? nullptr : &*found;
}

// The text `text` whose box is `box`; any box when `box` is empty.
const SheetText* FindTextIn(const SheetLayout& sheet, const std::string& text, const SheetRect& box) {
    // A zero width acts as the wildcard, which is what a caller passing {} gets. Otherwise the
    // four doubles are compared exactly, so the box must be the very one stored in the layout and
    // not one worked out again by another formula.
    const auto found = std::find_if(sheet.texts.begin(), sheet.texts.end(), [&](const SheetText& t) {
        return t.text == text && (box.width == 0 || (t.box.left == box.left && t.box.top == box.top &&
                                                     t.box.width == box.width && t.box.height == box.height));
    });
    return found == sheet.texts.end() ? nullptr : &*found;
}

// Edges that coincide count as inside. The tiny slack absorbs rounding in sums such as left +
// width, without which a box lying flush with the margin could fail.
bool Inside(const SheetRect& inner, const SheetRect& outer) {
    const double e = 1e-9;
    return inner.left >= outer.left - e && inner.top >= outer.top - e && inner.Right() <= outer.Right() + e &&
           inner.Bottom() <= outer.Bottom() + e;
}

// The options ask for unused colours as faint rows, so the legend has all 15 entries and not just
// the three in use. The bounds are thus checked with the fullest legend.
TEST(SheetLayout, TheGridIsAsLargeAsThePageAllowsWithRoomForNumbersLegendAndMargins) {
    for (const SheetPaper paper : {SheetPaper::A4, SheetPaper::Letter}) {
        const SheetLayout sheet =
            LayOutSheet(SheetFixtureSource(), {paper, SheetStyle::Printer, UnusedColors::Faint});
        // All sizes are in points, 72 to the inch. The printable part is the page less one margin
        // on every side.
        const PaperSize size = PaperSizePoints(paper);
        const SheetRect printable{kSheetMargin, kSheetMargin, size.width - 2 * kSheetMargin,
                                  size.height - 2 * kSheetMargin};
        EXPECT_DOUBLE_EQ(sheet.grid.width, 32 * sheet.cellSize);
        EXPECT_DOUBLE_EQ(sheet.grid.height, 32 * sheet.cellSize);
        // The numbers along the edges, the legend, the picture and every text stay on the printable part.
        const SheetRect withNumbers{sheet.grid.left - kSheetEdgeBand, sheet.grid.top - kSheetEdgeBand,
                                    sheet.grid.width + 2 * kSheetEdgeBand,
                                    sheet.grid.height + 2 * kSheetEdgeBand};
        EXPECT_TRUE(Inside(withNumbers, printable));
        EXPECT_TRUE(Inside(sheet.picture, printable));
        for (const SheetText& text : sheet.texts) {
            EXPECT_TRUE(Inside(text.box, printable)) << text.text;
        }
        // Centred across the page, and the page's width is what limits it on both papers.
        EXPECT_NEAR(sheet.grid.left + sheet.grid.width / 2, size.width / 2, 1e-9);
        // This pins the cell size: 32 cells plus two edge bands span exactly the page width less
        // two margins. A wider margin or band therefore shrinks every cell.
        EXPECT_NEAR(withNumbers.width, printable.width, 1e-9);
        EXPECT_GT(sheet.picture.top, withNumbers.Bottom());
        // Multiplying by 25.4 / 72 turns points into millimetres, so 5 mm asks for a cell of a
        // little over 14.17 points.
        EXPECT_GT(sheet.cellSize * 25.4 / 72, 5.0) << "cells at least 5 mm wide";
    }
    const SheetLayout a4 = LayOutSheet(SheetFixtureSource(), {SheetPaper::A4});
    const SheetLayout letter = LayOutSheet(SheetFixtureSource(), {SheetPaper::Letter});
    EXPECT_GT(letter.cellSize, a4.cellSize); // Letter is the wider page
}

TEST(SheetLayout, TheLegendListsColoursInNumberOrderWithTheirCountsUnusedOnesFaintOrLeftOut) {
    const SheetSource source = SheetFixtureSource();
    const SheetLayout faint = LayOutSheet(source, {SheetPaper::A4, SheetStyle::Printer, UnusedColors::Faint});
    ASSERT_EQ(faint.legend.size(), 15u);
    for (int k = 1; k <= 15; ++k) {
        const SheetLegendRow& row = faint.legend[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(row.color, k);
        // The fixture fills all 1024 cells with colour 3, then overwrites 20 with colour 7 and 4
        // with colour 14, which leaves 1000. The other twelve colours count zero and must be
        // marked unused.
        const int expected = k == 3 ? 1024 - 24 : k == 7 ? 20 : k == 14 ? 4 : 0;
        EXPECT_EQ(row.count, expected) << "colour " << k;
        EXPECT_EQ(row.used, expected > 0) << "colour " << k;
    }
    // Down the first column, then the next: five rows a column.
    EXPECT_DOUBLE_EQ(faint.legend[5].swatch.top, faint.legend[0].swatch.top);
    // Index 4 is colour 5 at the foot of the first column and index 5 is colour 6 at the head of
    // the second, so this is where the columns change.
    EXPECT_GT(faint.legend[5].swatch.left, faint.legend[4].swatch.left);
    EXPECT_GT(faint.legend[1].swatch.top, faint.legend[0].swatch.top);
    // The last entry is the fifth row of the third column, so its lower edge stands for the bottom
    // of the whole legend.
    EXPECT_LE(faint.legend[14].swatch.Bottom(), faint.page.height - kSheetMargin);

    // An unused colour's value is drawn lighter than a used one's.
    const SheetText* used = FindText(faint, RgbText(source.colors(3)));
    // The lookup goes by the written colour value, which works because colours 1 and 3 of this
    // palette have different values.
    const SheetText* unused = FindText(faint, RgbText(source.colors(1)));
    ASSERT_TRUE(used && unused);
    EXPECT_EQ(used->color, PackColor(0, 0, 0));
    EXPECT_GT(SplitColor(unused->color).red, 128);

    const SheetLayout omit = LayOutSheet(source, {SheetPaper::A4, SheetStyle::Printer, UnusedColors::Omit});
    std::vector<int> colors;
    for (const SheetLegendRow& row : omit.legend) {
        colors.push_back(row.color);
    }
    // Leaving out unused colours must close the gaps but keep the numbering: the rows are still
    // called 3, 7 and 14, not 1, 2 and 3.
    EXPECT_EQ(colors, (std::vector<int>{3, 7, 14}));
    EXPECT_EQ(FindText(omit, RgbText(source.colors(1))), nullptr);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap. A number may
// touch its swatch without failing.
bool Overlap(const SheetRect& a, const SheetRect& b) {
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

// A number on its swatch vanishes in a black-and-white print of a dark colour: it stands beside
// the swatch, on the paper, black (or faint, as the rest of an unused colour's row).
TEST(SheetLayout, ALegendNumberStandsBesideItsSwatchOnThePaper) {
    for (const SheetPaper paper : {SheetPaper::A4, SheetPaper::Letter}) {
        const SheetSource source = SheetFixtureSource();
        const SheetLayout sheet = LayOutSheet(source, {paper, SheetStyle::Colour});
        ASSERT_EQ(sheet.legend.size(), 15u);
        for (const SheetLegendRow& row : sheet.legend) {
            // The row's own box is needed here, because the same digits also stand in grid cells
            // and along the edges, and a search by text alone could return one of those.
            const SheetText* number = FindTextIn(sheet, std::to_string(row.color), row.number);
            ASSERT_NE(number, nullptr) << "colour " << row.color;
            const SheetText* rgb = FindTextIn(sheet, RgbText(source.colors(row.color)), {});
            ASSERT_NE(rgb, nullptr);
            // The expected colour for an unused row is taken from its colour value's text, so the
            // test ties the two together without fixing the shade of grey.
            EXPECT_EQ(number->color, row.used ? kBlack : rgb->color) << "colour " << row.color;
            EXPECT_LE(row.number.Right(), row.swatch.left) << "colour " << row.color;
            // The number's box may be slightly taller than the swatch, by up to one point above
            // and one below, but has to stay level with it.
            EXPECT_GE(row.number.top, row.swatch.top - 1);
            EXPECT_LE(row.number.Bottom(), row.swatch.Bottom() + 1);
            // Only filled boxes are ruled out, as an outline would leave the paper behind the
            // number white. The Colour style makes this the stricter case, since its grid cells
            // are filled too.
            for (const SheetBox& box : sheet.boxes) {
                EXPECT_FALSE(box.filled && Overlap(box.box, row.number)) << "colour " << row.color;
            }
        }
    }
}

TEST(SheetLayout, TheTitleNamesThePatternItsPaletteAndColourSet) {
    // Spaces around the name are trimmed before it becomes the title, and a name of nothing but
    // spaces ends up the same as an empty one.
    const SheetLayout sheet = LayOutSheet(SheetFixtureSource("  Fox  "), {});
    EXPECT_EQ(sheet.title, "Fox");
    ASSERT_NE(FindText(sheet, "Fox"), nullptr);
    EXPECT_TRUE(FindText(sheet, "Fox")->bold);
    // The 3 counts the colours that occur in the pattern (3, 7 and 14), not the 15 in the palette,
    // while 1024 is all 32 × 32 cells.
    EXPECT_NE(FindText(sheet, "Palette 1  \u00B7  colour set Vendrick's New  \u00B7  3 colours, 1024 cells"),
              nullptr);
    EXPECT_EQ(LayOutSheet(SheetFixtureSource("                "), {}).title, "Untitled");
    EXPECT_EQ(LayOutSheet(SheetFixtureSource(""), {}).title, "Untitled");
}

TEST(SheetLayout, LongNamesGetASmallerTitleAndAreCutOnlyWhenEvenThatIsTooWide) {
    const double width = 500;
    // Shrinking comes before cutting, so fullSize and cut are never both true: a name either fits
    // at full size, fits at a smaller one, or is cut.
    struct Case {
        std::string name;
        bool fullSize;
        bool cut;
    };
    const std::string e = "\u00E9"; // two bytes in UTF-8
    std::string accents;
    for (int i = 0; i < 200; ++i) {
        accents += e;
    }
    const Case cases[] = {
        {"Fox", true, false},
        {"ABCDEFGHIJKLMNOP", true, false}, // the longest name a collection holds
        {std::string(60, 'W'), false, false},
        {std::string(300, 'W'), false, true},
        {accents, false, true},
    };
    for (const Case& c : cases) {
        // No measuring function is passed here, so the checks keep to bounds and flags. Exact
        // sizes are tested where the letter widths are known.
        const FittedTitle title = FitTitle(c.name, width);
        EXPECT_EQ(title.size == kSheetTitleSize, c.fullSize) << c.name;
        EXPECT_GE(title.size, kSheetMinTitleSize) << c.name;
        EXPECT_EQ(title.text != c.name, c.cut) << c.name;
        if (c.cut) {
            EXPECT_TRUE(title.text.ends_with("\u2026"));
            // The ellipsis takes three bytes in UTF-8, so its length is taken from the string
            // itself and not counted as one character.
            const std::string kept = title.text.substr(0, title.text.size() - std::string("\u2026").size());
            EXPECT_TRUE(c.name.starts_with(kept)) << "cut on a character boundary";
            EXPECT_LT(kept.size(), c.name.size());
            EXPECT_GT(kept.size(), 40u);
        }
    }
    const FittedTitle smaller = FitTitle(std::string(60, 'W'), width);
    EXPECT_LT(smaller.size, kSheetTitleSize);
}

// With the widths a font gives (here narrow "i", wide "W", "…" as wide as a letter): the title
// takes the largest size its measured width allows, and a cut keeps as much as fits.
TEST(SheetLayout, ATitleIsFittedByTheWidthItsTextMeasures) {
    // Widths are added up in ems and scaled by the size at the end. Continuation bytes in UTF-8
    // have 10 as their top bits and add nothing, so the three bytes of "…" together count as one
    // letter of 0.6 em.
    const TitleWidth measure = [](const std::string& text, double size) {
        double ems = 0;
        for (const char ch : text) {
            const auto byte = static_cast<unsigned char>(ch);
            ems += ch == 'i' ? 0.25 : ch == 'W' ? 0.95 : (byte & 0xC0) == 0x80 ? 0 : 0.6;
        }
        return ems * size;
    };
    const double width = 500;
    const struct {
        std::string name;
        double size;
        bool cut;
    } cases[] = {
        {"Fox", 20, false},
        {std::string(120, 'i'), 16.5, false}, // 120 × 0.25 = 30 ems
        {std::string(40, 'W'), 13, false},    // 38 ems
        {std::string(120, 'W'), 11, true},
    };
    // Sizes go in half points: 30 ems in 500 points allow 16.67, so 16.5 is chosen, and 38 ems
    // allow 13.16, so 13. The 120 wide letters make 114 ems, or 1254 points even at size 11, and
    // must be cut.
    for (const auto& c : cases) {
        const FittedTitle title = FitTitle(c.name, width, measure);
        EXPECT_EQ(title.size, c.size) << c.name;
        EXPECT_EQ(title.text != c.name, c.cut) << c.name;
        EXPECT_LE(measure(title.text, title.size), width) << c.name;
        if (c.cut) {
            // One more letter would not fit.
            const std::string longer = c.name.substr(0, title.text.size() - 3 + 1) + "\u2026";
            // With 47 letters and the ellipsis the title measures 45.25 ems, or 497.75 points at
            // size 11. A 48th letter brings it to 508.2, over the 500 allowed. The 3 taken off
            // above is the ellipsis in bytes.
            EXPECT_GT(measure(longer, title.size), width);
        } else if (title.size < kSheetTitleSize) {
            EXPECT_GT(measure(c.name, title.size + 0.5), width) << c.name << ": half a point more";
        }
    }
    // The measuring function has to reach FitTitle through LayOutSheet as well, so that the full
    // layout keeps the narrow name whole.
    EXPECT_EQ(LayOutSheet(SheetFixtureSource(std::string(120, 'i')), {}, measure).title,
              std::string(120, 'i'));
}

TEST(SheetLayout, PrinterStyleNumbersWhiteCellsColourStyleFillsThemWithAReadableNumber) {
    ColorTables tables;
    ChooseColorSet(tables, ColorSet::VendrickNew);
    PatternTable pattern;
    pattern.Fill(14);  // 000021, nearly black
    pattern(1, 2) = 4; // FFBD00
    const SheetSource source = MakeSheetSource(tables, ColorSet::VendrickNew, 1, pattern, "Night");

    const SheetLayout printer = LayOutSheet(source, {SheetPaper::A4, SheetStyle::Printer});
    const SheetLayout colour = LayOutSheet(source, {SheetPaper::A4, SheetStyle::Colour});
    // Finds a cell's number by position: the first text whose box strictly contains the cell's
    // centre. If there is none, the default SheetText comes back and the comparison of its text
    // fails.
    auto cellText = [](const SheetLayout& sheet, int row, int column) {
        const double x = sheet.grid.left + (column - 0.5) * sheet.cellSize;
        const double y = sheet.grid.top + (row - 0.5) * sheet.cellSize;
        for (const SheetText& t : sheet.texts) {
            if (t.box.left < x && t.box.Right() > x && t.box.top < y && t.box.Bottom() > y) {
                return t;
            }
        }
        return SheetText{};
    };
    // Counts boxes lying wholly within the grid, so those drawn elsewhere on the page do not
    // disturb the expected 0 or 1024.
    auto cellFills = [](const SheetLayout& sheet) {
        return std::count_if(sheet.boxes.begin(), sheet.boxes.end(),
                             [&](const SheetBox& b) { return Inside(b.box, sheet.grid); });
    };
    EXPECT_EQ(cellFills(printer), 0);
    EXPECT_EQ(cellFills(colour), 1024);
    // The two cells sit on either side of the choice: nearly black 14 needs white figures once its
    // cell is filled, while the light 4 keeps black ones. On unfilled cells both are black.
    for (const auto& [row, column, number, printerColor, colourColor] :
         {std::tuple{1, 1, "14", PackColor(0, 0, 0), PackColor(255, 255, 255)},
          std::tuple{1, 2, "4", PackColor(0, 0, 0), PackColor(0, 0, 0)}}) {
        EXPECT_EQ(cellText(printer, row, column).text, number);
        EXPECT_EQ(cellText(printer, row, column).color, printerColor);
        EXPECT_EQ(cellText(colour, row, column).text, number);
        EXPECT_EQ(cellText(colour, row, column).color, colourColor);
    }
    // Pixels count from zero with the column first, whereas the pattern counts from one with the
    // row first, so Pixel(1, 0) is pattern(1, 2), the one cell of colour 4.
    EXPECT_EQ(colour.pictureImage.Pixel(1, 0), tables.PaletteColors(4, 1));
    EXPECT_EQ(printer.pictureImage.Pixel(1, 0), tables.PaletteColors(4, 1)); // true colour in both styles
}

TEST(SheetLayout, QuarterLinesAtSixteenAreDrawnHeavierAndLastAlongWithTheFrame) {
    const SheetLayout sheet = LayOutSheet(SheetFixtureSource(), {});
    const double middleX = sheet.grid.left + 16 * sheet.cellSize;
    const double middleY = sheet.grid.top + 16 * sheet.cellSize;
    double thin = 0;
    double quarterV = 0;
    double quarterH = 0;
    std::size_t lastThin = 0;
    // Starting at the list's size lets std::min take the first quarter line found, while lastThin
    // starts at 0 and grows with std::max.
    std::size_t firstQuarter = sheet.lines.size();
    for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
        const SheetLine& line = sheet.lines[i];
        if (line.x1 == line.x2 && std::abs(line.x1 - middleX) < 1e-9) {
            quarterV = line.width;
            firstQuarter = std::min(firstQuarter, i);
        } else if (line.y1 == line.y2 && std::abs(line.y1 - middleY) < 1e-9) {
            quarterH = line.width;
            firstQuarter = std::min(firstQuarter, i);
        } else if (std::abs(line.x1 - (sheet.grid.left + sheet.cellSize)) < 1e-9) {
            // The line one cell in from the left edge stands for the thin ones. Level lines do not
            // match it, as they start at the grid's edge.
            thin = line.width;
            lastThin = std::max(lastThin, i);
        }
    }
    EXPECT_GT(quarterV, 3 * thin);
    EXPECT_EQ(quarterH, quarterV);
    // Had a thin line come after a quarter line, it would be drawn across it and break the heavy
    // stroke where they cross.
    EXPECT_LT(lastThin, firstQuarter);
    // A row of 32 cells has 33 boundaries counting both outer edges, and two directions give 66. A
    // heavy line therefore takes the place of a thin one instead of being added on top.
    EXPECT_EQ(sheet.lines.size(), 66u);
}

// In colour the cells beside a quarter line take any colour of any palette: on each of them one of
// the line's colours stands out as clearly as black on mid grey.
TEST(SheetLayout, InColourTheQuarterLinesReadOnEveryColourOfEveryPalette) {
    // The pattern holds only colour 1, which is enough because contrast is measured against the
    // palette table and not against the cells drawn. All 15 colours of 16 palettes in four sets
    // are covered that way.
    for (const ColorSet set :
         {ColorSet::Community, ColorSet::VendrickNew, ColorSet::Orvane, ColorSet::VendrickOld}) {
        ColorTables tables;
        ChooseColorSet(tables, set);
        for (int palette = 1; palette <= 16; ++palette) {
            PatternTable pattern;
            pattern.Fill(1);
            const SheetLayout sheet = LayOutSheet(MakeSheetSource(tables, set, palette, pattern, "Q"),
                                                  {SheetPaper::A4, SheetStyle::Colour});
            const double middleX = sheet.grid.left + 16 * sheet.cellSize;
            const double middleY = sheet.grid.top + 16 * sheet.cellSize;
            std::vector<SheetLine> upright;
            std::vector<SheetLine> level;
            // Several lines may share the same middle position here, so they are collected in
            // drawing order, with index 0 the undermost.
            for (const SheetLine& line : sheet.lines) {
                if (line.x1 == line.x2 && std::abs(line.x1 - middleX) < 1e-9) {
                    upright.push_back(line);
                } else if (line.y1 == line.y2 && std::abs(line.y1 - middleY) < 1e-9) {
                    level.push_back(line);
                }
            }
            // Both directions go through the same checks, so a change that treats only upright or
            // only level lines fails here.
            for (const std::vector<SheetLine>* lines : {&upright, &level}) {
                ASSERT_FALSE(lines->empty());
                // The lines drawn one over another along the quarter, the widest first and whole.
                EXPECT_EQ((*lines)[0].width,
                          std::max_element(lines->begin(), lines->end(), [](auto& a, auto& b) {
                              return a.width < b.width;
                          })->width);
                for (int k = 1; k <= 15; ++k) {
                    // Only the best contrast counts: a dark cell may swallow the dark line as long
                    // as the light one shows on it, and the reverse on a light cell.
                    double best = 0;
                    for (const SheetLine& line : *lines) {
                        best = std::max(best, ContrastRatio(line.color, tables.PaletteColors(k, palette)));
                    }
                    EXPECT_GE(best, 4.5) << "colour " << k << " of palette " << palette;
                }
            }
        }
    }
}

} // namespace
