/*
 * Checks that a picture taken row by row, or interlaced pass by pass, ends in the same box of
 * cells as sampling all its pixels at once. SampledWhole gives the expected cells from the full
 * view, while Streamed pushes the same pixels through a RowSink in one of several orders and
 * returns its box. A sink is first asked which rows and columns it wants, then fed, then checked
 * for completeness, and its box is read last. Later tests pin down the row order that area sums
 * demand, the limits on what may be held in memory, and several sinks sharing one feed.
 */
#include "convert/RowSink.h"

#include "convert/Adam7.h"
#include "convert/Sampling.h"

#include "PixelFixtures.h"

#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Half the pixels partly transparent, so that reading over white is exercised.
std::uint32_t VariedTranslucent(int x, int y) {
    // Pixels on every third diagonal are opaque and the others get an alpha that changes with
    // position: at (0, 0) it is 255, at (1, 0) it is 29 and at (0, 1) it is 7. Neighbours
    // therefore differ, and a sink that mixed up two rows or columns would give other cells.
    const std::uint32_t alpha = (x + y) % 3 == 0 ? 0xFFu : static_cast<std::uint32_t>((x * 29 + y * 7) % 256);
    return (Varied(x, y) & 0x00FFFFFFu) | alpha << 24;
}

struct Shape {
    int width, height;
};

// Pictures larger and smaller than the box each way, a single pixel, one row, one column.
const Shape kShapes[] = {{100, 80}, {33, 10}, {10, 47}, {20, 20}, {32, 32},
                         {517, 7},  {1, 1},   {1, 90},  {64, 1}};

// Gives six option sets for a shape: each of the two samplings with the whole picture, the middle
// square and a chosen rectangle.
std::vector<PictureOptions> OptionsFor(const Shape& shape) {
    std::vector<PictureOptions> all;
    for (const Sampling sampling : {Sampling::SamplePoints, Sampling::AreaAverage}) {
        PictureOptions whole;
        whole.sampling = sampling;
        all.push_back(whole);
        PictureOptions middle = whole;
        middle.framing = Framing::MiddleSquare;
        all.push_back(middle);
        PictureOptions chosen = whole;
        chosen.framing = Framing::ChosenSquare;
        // The rectangle depends on the shape so that it stays inside the picture, since a sink
        // refuses one that reaches outside. For 100 x 80 it is 50 x 40 at (33, 20). For a side of
        // 1 the halving gives 0, and the max brings it back to 1, so the rectangle is never empty.
        chosen.chosen = FrameRect{shape.width / 3, shape.height / 4, std::max(1, shape.width / 2),
                                  std::max(1, shape.height / 2)};
        all.push_back(chosen);
    }
    return all;
}

// Names the failing case. The main comparison runs 324 combinations of shape, box, options and
// stretch through four feeds within a single test, so a bare mismatch of cells would not tell
// which one broke.
std::string Describe(const Shape& s, const PictureOptions& o, bool stretch, BoxSize box) {
    return std::to_string(s.width) + " x " + std::to_string(s.height) + " framing " +
           std::to_string(static_cast<int>(o.framing)) + " sampling " +
           std::to_string(static_cast<int>(o.sampling)) + " stretch " + std::to_string(stretch) + " box " +
           std::to_string(box.columns) + " x " + std::to_string(box.rows);
}

// The reference for the streamed results: it needs the full picture in memory and uses no RowSink.
CellBox SampledWhole(const PixelView& view, bool stretch, const PictureOptions& options, BoxSize box) {
    CellBox cells(box);
    SampleCells(view, stretch, options, cells);
    return cells;
}

enum class Feed {
    EveryRowTopDown,   // as a reader that cannot skip
    WantedRowsCropped, // only the rows asked for, cut to the columns asked for
    BottomUp,          // a bottom-up file, told so first
    Adam7Passes,       // an interlaced file read pass by pass, each pass's pixels of a row at once
};

// Feeds the rows' pixels pass by pass, as an interlaced file holds them.
void FeedPasses(const PixelView& view, RowSink& sink) {
    // One buffer serves all the passes and is refilled for each row, so a sink has to use the
    // pixels during the TakePass call and cannot keep the pointer.
    std::vector<std::uint32_t> passRow;
    for (int pass = 0; pass <= kLastAdam7Pass; ++pass) {
        const Adam7Pass& p = kAdam7Passes[static_cast<std::size_t>(pass)];
        const int columns = Adam7PassColumns(view.width, pass);
        // Small pictures have passes without pixels. A picture one column wide has nothing in the
        // second pass, which starts at column 4, and the test on columns keeps such empty rows
        // from being fed.
        for (int i = 0; i < Adam7PassRows(view.height, pass) && columns > 0; ++i) {
            const int y = p.firstRow + i * p.rowStep;
            passRow.clear();
            for (int k = 0; k < columns; ++k) {
                // The pass's pixels are packed side by side, so entry k stands for column
                // firstColumn + k * columnStep. The same two numbers go to TakePass, which needs
                // them to put the pixels back in place.
                passRow.push_back(view.Argb(p.firstColumn + k * p.columnStep, y));
            }
            sink.TakePass(y, pass, {passRow.data(), p.firstColumn, p.columnStep, columns});
        }
    }
}

CellBox Streamed(const PixelView& view, bool stretch, const PictureOptions& options, BoxSize box, Feed feed) {
    RowSink sink(view.width, view.height, stretch, options, box);
    // The stride is in bytes and bits is a byte pointer, so rows are found by the stride and not
    // by width times 4.
    auto rowAt = [&](int y) { return view.bits + y * view.strideBytes; };
    switch (feed) {
    case Feed::EveryRowTopDown:
        for (int y = 0; y < view.height; ++y) {
            sink.TakeRow(y, {rowAt(y), RowFormat::Argb32, 0});
        }
        break;
    case Feed::WantedRowsCropped: {
        const int first = sink.FirstColumn();
        const int end = sink.EndColumn();
        EXPECT_LE(0, first);
        EXPECT_LT(first, end);
        EXPECT_LE(end, view.width);
        // Holds exactly the columns asked for. If the sink wanted columns 33 up to but not
        // including 83, this would be 50 pixels with entry 0 standing for column 33, which is why
        // first goes along with each row.
        std::vector<std::uint32_t> cropped(static_cast<std::size_t>(end - first));
        // NextWantedRow gives the first wanted row at or after its argument, and the picture's
        // height when none is left. The + 1 is what moves the loop on, because a wanted row given
        // as the argument comes straight back.
        for (int y = sink.NextWantedRow(0); y < view.height; y = sink.NextWantedRow(y + 1)) {
            std::memcpy(cropped.data(), rowAt(y) + 4 * first, cropped.size() * 4);
            // Columns outside the range are spoiled, so reading one shows.
            sink.TakeRow(y,
                         {reinterpret_cast<const std::uint8_t*>(cropped.data()), RowFormat::Argb32, first});
        }
        break;
    }
    case Feed::BottomUp:
        // Has to come before the first row: area sums otherwise expect row 0 first and throw on
        // the bottom one.
        EXPECT_TRUE(sink.TakeRowsBottomUp());
        for (int y = view.height - 1; y >= 0; --y) {
            sink.TakeRow(y, {rowAt(y), RowFormat::Argb32, 0});
        }
        break;
    case Feed::Adam7Passes:
        FeedPasses(view, sink);
        break;
    }
    // EXPECT and not ASSERT, because ASSERT leaves by a plain return and cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(sink.Complete());
    return sink.Box();
}

TEST(RowSink, GivesTheWholePictureSamplingInEveryModeShapeAndBox) {
    for (const Shape& shape : kShapes) {
        const TestPicture picture(shape.width, shape.height, VariedTranslucent);
        for (const BoxSize box : {BoxSize{}, BoxSize{64, 96}, BoxSize{5, 3}}) {
            for (const PictureOptions& options : OptionsFor(shape)) {
                for (const bool stretch : {false, true}) {
                    const CellBox expected = SampledWhole(picture.View(), stretch, options, box);
                    const RowSink fresh(shape.width, shape.height, stretch, options, box);
                    EXPECT_TRUE(fresh.TakesPasses()) << Describe(shape, options, stretch, box);
                    for (const Feed feed : {Feed::EveryRowTopDown, Feed::WantedRowsCropped, Feed::BottomUp,
                                            Feed::Adam7Passes}) {
                        EXPECT_EQ(Streamed(picture.View(), stretch, options, box, feed), expected)
                            << Describe(shape, options, stretch, box) << " feed " << static_cast<int>(feed);
                    }
                }
            }
        }
    }
}

// Rgb888 and Grey8 rows read as the opaque ARGB pixels a full decode converts them to.
TEST(RowSink, ReadsRgbAndGreyRowsAsTheirArgbPixels) {
    const int w = 75;
    const int h = 41;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * h * 3));
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t argb = Varied(x, y);
            // Index of the pixel in both arrays. With 75 columns, pixel (2, 1) is number 77, so
            // its grey byte is at 77 and its red, green and blue bytes are at 231, 232 and 233.
            const auto at = static_cast<std::size_t>(y * w + x);
            rgb[3 * at] = static_cast<std::uint8_t>(argb >> 16);
            rgb[3 * at + 1] = static_cast<std::uint8_t>(argb >> 8);
            rgb[3 * at + 2] = static_cast<std::uint8_t>(argb);
            // The green byte serves as the grey level, and asGrey below must take the same byte
            // and repeat it in all three colours for the comparison to hold.
            grey[at] = static_cast<std::uint8_t>(argb >> 8);
        }
    }
    // Neither row format carries alpha, so the reference pixels are made fully opaque.
    const TestPicture asRgb(w, h, [](int x, int y) { return Varied(x, y) | 0xFF000000u; });
    const TestPicture asGrey(w, h, [](int x, int y) {
        const std::uint32_t g = (Varied(x, y) >> 8) & 0xFF;
        return 0xFF000000u | g << 16 | g << 8 | g;
    });
    const Shape shape{w, h};
    for (const PictureOptions& options : OptionsFor(shape)) {
        for (const bool stretch : {false, true}) {
            RowSink rgbSink(w, h, stretch, options);
            RowSink greySink(w, h, stretch, options);
            for (int y = 0; y < h; ++y) {
                rgbSink.TakeRow(y, {rgb.data() + static_cast<std::size_t>(y * w * 3), RowFormat::Rgb888, 0});
                greySink.TakeRow(y, {grey.data() + static_cast<std::size_t>(y * w), RowFormat::Grey8, 0});
            }
            EXPECT_EQ(rgbSink.Box(), SampledWhole(asRgb.View(), stretch, options, {}))
                << Describe(shape, options, stretch, {});
            EXPECT_EQ(greySink.Box(), SampledWhole(asGrey.View(), stretch, options, {}))
                << Describe(shape, options, stretch, {});
        }
    }
}

TEST(RowSink, AsksForFewRowsOfALargeStretchAndOnlyTheFramesRows) {
    PictureOptions points;
    const RowSink large(4000, 3000, false, points);
    int wanted = 0;
    for (int y = large.NextWantedRow(0); y < 3000; y = large.NextWantedRow(y + 1)) {
        ++wanted;
    }
    // Point sampling reads about four rows for each of the 32 box rows, so 128 at least. The upper
    // bound of 160 leaves room for one more per box row, still a small part of the 3000 rows.
    EXPECT_LE(wanted, 4 * 32 + 32);
    EXPECT_GE(wanted, 4 * 32);

    PictureOptions area;
    area.sampling = Sampling::AreaAverage;
    area.framing = Framing::MiddleSquare;
    const RowSink framed(3000, 4000, false, area);
    // The middle square of 3000 x 4000 is 3000 on a side and leaves (4000 - 3000) / 2 = 500 rows
    // above it. Its rows are 500 to 3499, so asking from 3500 gives the height, 4000, meaning no
    // more rows.
    EXPECT_EQ(framed.NextWantedRow(0), 500);
    EXPECT_EQ(framed.NextWantedRow(3499), 3499);
    EXPECT_EQ(framed.NextWantedRow(3500), 4000);
    EXPECT_EQ(framed.FirstColumn(), 0);
    EXPECT_EQ(framed.EndColumn(), 3000);
}

TEST(RowSink, IsCompleteOnlyWhenEveryWantedRowCame) {
    for (const Sampling sampling : {Sampling::SamplePoints, Sampling::AreaAverage}) {
        PictureOptions options;
        options.sampling = sampling;
        const TestPicture picture(200, 150, Varied);
        RowSink sink(200, 150, false, options);
        // Walks the wanted rows and keeps the latest one. With point sampling this need not be row
        // 149, so it is asked of the sink and not assumed.
        const int last = [&] {
            int y = sink.NextWantedRow(0);
            for (int next = y; next < 150; next = sink.NextWantedRow(next + 1)) {
                y = next;
            }
            return y;
        }();
        for (int y = 0; y < last; ++y) {
            sink.TakeRow(y, {picture.View().bits + y * picture.View().strideBytes, RowFormat::Argb32, 0});
            // The same row again: a repeat must not throw, even for area sums, and must not count
            // towards completeness in place of the row still to come.
            sink.TakeRow(y, {picture.View().bits + y * picture.View().strideBytes, RowFormat::Argb32, 0});
        }
        EXPECT_FALSE(sink.Complete()) << static_cast<int>(sampling);
        sink.TakeRow(last, {picture.View().bits + last * picture.View().strideBytes, RowFormat::Argb32, 0});
        EXPECT_TRUE(sink.Complete()) << static_cast<int>(sampling);
    }
}

// Area sums take the rows from the top down, or from the bottom up once told so, and no other way.
TEST(RowSink, AreaSumsRefuseRowsOutOfOrder) {
    PictureOptions area;
    area.sampling = Sampling::AreaAverage;
    const TestPicture picture(100, 100, Varied);
    for (const bool bottomUp : {false, true}) {
        RowSink sink(100, 100, false, area);
        EXPECT_FALSE(sink.AcceptsAnyOrder());
        // The short circuit matters: TakeRowsBottomUp changes how the sink expects its rows, so it
        // is called only in the bottom-up round.
        ASSERT_TRUE(!bottomUp || sink.TakeRowsBottomUp());
        const int first = bottomUp ? 99 : 0;
        sink.TakeRow(first, {picture.View().bits, RowFormat::Argb32, 0});
        // After row 0 the wrong rows are 2 and 99; after row 99, going up, they are 97 and 0. The
        // pixels passed are the same each time, as only the row number is under test.
        for (const int wrong : {bottomUp ? 97 : 2, 99 - first}) { // one skipped, the far end
            EXPECT_THROW(sink.TakeRow(wrong, {picture.View().bits, RowFormat::Argb32, 0}), std::logic_error)
                << bottomUp << " " << wrong;
        }
    }
}

// A picture so much taller than its box that one box row's rows would take too much to hold is
// left to a top-down feed; sampling by points takes any order at any height.
TEST(RowSink, AreaSumsFromTheBottomUpHoldLittle) {
    PictureOptions area;
    area.sampling = Sampling::AreaAverage;
    const int tall = 24 << 20; // 32 box rows of 786,432 rows, each held as 32 cells of 24 bytes
    // By the figures above, one box row would need 786,432 x 32 x 24 bytes, about 604 million. At
    // a fortieth of the height it is about 15 million, which is accepted.
    EXPECT_FALSE(RowSink(2, tall, false, area).TakeRowsBottomUp());
    EXPECT_TRUE(RowSink(2, tall / 40, false, area).TakeRowsBottomUp());
    EXPECT_TRUE(RowSink(2, tall, false, PictureOptions{}).TakeRowsBottomUp());
}

TEST(RowSink, RefusesAChosenSquareOutsideThePicture) {
    PictureOptions options;
    options.framing = Framing::ChosenSquare;
    // Columns 90 to 109 run past the picture's 100. The second case has no rectangle at all, which
    // this framing refuses too. Both are caught by the constructor, before any row is fed.
    options.chosen = FrameRect{90, 0, 20, 20};
    EXPECT_THROW(RowSink(100, 100, false, options), std::invalid_argument);
    options.chosen.reset();
    EXPECT_THROW(RowSink(100, 100, false, options), std::invalid_argument);
}

// One decode feeds the box the options ask for and the default stretch kept beside it.
TEST(RowSinks, FeedEverySinkItsOwnSampling) {
    const TestPicture picture(300, 200, VariedTranslucent);
    PictureOptions area;
    area.sampling = Sampling::AreaAverage;
    area.framing = Framing::MiddleSquare;
    RowSink framedArea(300, 200, false, area);
    RowSink points(300, 200, false, PictureOptions{});
    // RowSinks is given pointers, so the two sinks must outlive it, and their boxes are read from
    // them directly once the feed is over.
    RowSink* const both[] = {&framedArea, &points};
    RowSinks sinks(both);
    EXPECT_FALSE(sinks.AcceptsAnyOrder());
    EXPECT_EQ(sinks.NextWantedRow(0), 0); // the points want row 0, the frame starts lower
    EXPECT_EQ(sinks.FirstColumn(), 0);
    // The range spans what both sinks need. The middle square covers only columns 50 to 249, so
    // both ends come from the points: 300 / 128 is 2 in whole numbers, which makes the end 298.
    EXPECT_EQ(sinks.EndColumn(), 300 - 300 / 128);
    for (int y = sinks.NextWantedRow(0); y < 200; y = sinks.NextWantedRow(y + 1)) {
        EXPECT_FALSE(sinks.Complete());
        sinks.TakeRow(y, {picture.View().bits + y * picture.View().strideBytes, RowFormat::Argb32, 0});
    }
    EXPECT_TRUE(sinks.Complete());
    EXPECT_EQ(framedArea.Box(), SampledWhole(picture.View(), false, area, {}));
    EXPECT_EQ(points.Box(), SampledWhole(picture.View(), false, {}, {}));
}

// An interlaced picture's area sums hold its pieced rows: a 96-column box at the largest height
// fits the bound, a wider box or two sinks together do not, and a cell too wide for the exact
// integer sums is never gathered; points and centred pictures hold nothing more.
TEST(RowSinks, TakePassesOnlyWithinTheBoundAndWhereTheSumsStayExact) {
    PictureOptions area;
    area.sampling = Sampling::AreaAverage;
    const RowSink fits(16384, 16384, false, area, BoxSize{96, 64});
    const RowSink tooWide(16384, 16384, false, area, BoxSize{128, 64});
    const RowSink half(16384, 16384, false, area, BoxSize{64, 64});
    const RowSink points(16384, 16384, false, PictureOptions{}, BoxSize{128, 64});
    // Spread over 32 columns, this width gives cells of 262,147 pixels, just above 1 << 18. The
    // next sink has exactly 262,144 to a cell and is still accepted.
    const RowSink wideCells((1 << 18) * 32 + 3 * 32, 40, false, area);
    const RowSink narrowerCells((1 << 18) * 32, 40, false, area);
    auto takes = [](std::vector<const RowSink*> all) {
        std::vector<RowSink*> sinks;
        for (const RowSink* sink : all) {
            // The cast only satisfies the pointer type that RowSinks takes. The sinks are const
            // objects, so nothing here may change them, and only TakesPasses is asked.
            sinks.push_back(const_cast<RowSink*>(sink));
        }
        return RowSinks(sinks).TakesPasses();
    };
    // Equal to the bound and still accepted below, so the bound itself is allowed.
    EXPECT_EQ(fits.PassBytes(), kMostInterlacedAreaBytes);
    EXPECT_TRUE(takes({&fits, &points}));
    EXPECT_FALSE(takes({&tooWide}));
    EXPECT_TRUE(takes({&half}));
    // The sink is listed twice and counted twice: two times 64 columns is 128, as much as tooWide
    // holds alone.
    EXPECT_FALSE(takes({&half, &half}));
    EXPECT_EQ(points.PassBytes(), 0u);
    EXPECT_FALSE(wideCells.TakesPasses());
    EXPECT_TRUE(narrowerCells.TakesPasses());
}

// Passes through several sinks: each takes its own rows and columns of every pass.
TEST(RowSinks, FeedEverySinkItsOwnPartOfEachPass) {
    const TestPicture picture(301, 203, VariedTranslucent);
    PictureOptions area;
    area.sampling = Sampling::AreaAverage;
    area.framing = Framing::ChosenSquare;
    // Columns 37 to 186 and rows 21 to 171: no edge falls on a multiple of 8, the Adam7 grid, so
    // the frame cuts through the pattern on each side.
    area.chosen = FrameRect{37, 21, 150, 151};
    RowSink framedArea(301, 203, false, area, BoxSize{96, 64});
    RowSink points(301, 203, false, PictureOptions{});
    RowSink* const both[] = {&framedArea, &points};
    RowSinks sinks(both);
    ASSERT_TRUE(sinks.TakesPasses());
    std::vector<std::uint32_t> passRow;
    for (int pass = 0; pass <= kLastAdam7Pass; ++pass) {
        EXPECT_FALSE(sinks.Complete()) << pass; // the odd rows come in the last pass alone
        const Adam7Pass& p = kAdam7Passes[static_cast<std::size_t>(pass)];
        const int columns = Adam7PassColumns(301, pass);
        // Steps straight through the pass's rows. At 301 columns no pass is without pixels, so the
        // check for empty passes made in FeedPasses is not needed.
        for (int y = p.firstRow; y < 203; y += p.rowStep) {
            passRow.clear();
            for (int k = 0; k < columns; ++k) {
                passRow.push_back(picture.View().Argb(p.firstColumn + k * p.columnStep, y));
            }
            sinks.TakePass(y, pass, {passRow.data(), p.firstColumn, p.columnStep, columns});
        }
    }
    EXPECT_TRUE(sinks.Complete());
    EXPECT_EQ(framedArea.Box(), SampledWhole(picture.View(), false, area, BoxSize{96, 64}));
    EXPECT_EQ(points.Box(), SampledWhole(picture.View(), false, {}, {}));
}

} // namespace
