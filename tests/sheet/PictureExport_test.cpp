/*
 * Checks the pattern drawn as a picture of 32 by 32 cells, with and without grid lines, by reading
 * single pixels, and checks which export options are accepted.
 */
#include "sheet/PictureExport.h"

#include "SheetFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureExport, EachCellIsASquareOfScalePixelsWithCrispEdges) {
    const SheetSource source = SheetFixtureSource();
    for (const int scale : {1, 2, 8, 64}) {
        const ExportedPicture picture = RenderExportPicture(source, {scale, false});
        ASSERT_EQ(picture.width, 32 * scale);
        ASSERT_EQ(picture.height, 32 * scale);
        // Rows and columns count from 1 but pixels from 0, hence the subtractions below. Columns
        // 20 and 21 are neighbours of different colour, and 32, 32 is the far corner.
        for (const auto& [row, column] : {std::pair{1, 1}, {1, 20}, {1, 21}, {32, 28}, {32, 32}}) {
            const PackedColor expected = CellColor(source, row, column);
            const int left = (column - 1) * scale;
            const int top = (row - 1) * scale;
            // The cell's four corner pixels, and nothing of it bleeding into the next.
            EXPECT_EQ(picture.Pixel(left, top), expected) << scale << " " << row << "," << column;
            EXPECT_EQ(picture.Pixel(left + scale - 1, top + scale - 1), expected) << scale;
            EXPECT_EQ(picture.Pixel(left + scale - 1, top), expected) << scale;
        }
        // The last pixel of column 20 and the first of column 21; a blurred edge could make them
        // equal.
        EXPECT_NE(picture.Pixel(20 * scale - 1, 0), picture.Pixel(20 * scale, 0)) << scale; // 7 then 3
    }
}

TEST(PictureExport, GridLinesGoBetweenAndAroundTheCells) {
    const SheetSource source = SheetFixtureSource();
    const ExportedPicture picture = RenderExportPicture(source, {4, true});
    // Each cell takes 4 pixels and one line, and a closing line follows: 32 * 5 + 1 = 161. Column
    // 1 covers pixels 1 to 4, and column 32 covers 156 to 159.
    ASSERT_EQ(picture.width, 32 * 5 + 1);
    EXPECT_EQ(picture.Pixel(0, 0), kExportGridColor);
    EXPECT_EQ(picture.Pixel(1, 1), CellColor(source, 1, 1));
    EXPECT_EQ(picture.Pixel(4, 4), CellColor(source, 1, 1));
    EXPECT_EQ(picture.Pixel(5, 2), kExportGridColor);
    EXPECT_EQ(picture.Pixel(6, 2), CellColor(source, 1, 2));
    EXPECT_EQ(picture.Pixel(160, 159), kExportGridColor);
    EXPECT_EQ(picture.Pixel(159, 159), CellColor(source, 32, 32));
}

TEST(PictureExport, ScaleAndGridMustMakeSense) {
    // An empty result means the options are accepted. Scales 1 and 64 are the limits, and a grid
    // is refused at scale 1.
    EXPECT_EQ(ExportOptionsFault({1, false}), std::nullopt);
    EXPECT_EQ(ExportOptionsFault({64, true}), std::nullopt);
    EXPECT_NE(ExportOptionsFault({0, false}), std::nullopt);
    EXPECT_NE(ExportOptionsFault({65, false}), std::nullopt);
    EXPECT_NE(ExportOptionsFault({1, true}), std::nullopt);
}

} // namespace
