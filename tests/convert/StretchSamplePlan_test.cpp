/*
 * Checks the sampling plan against a slow reference that averages each cell of the 32 x 32 box
 * straight from its sample positions. For each size the test examines the plan's row and column
 * lists, then compares the plan's gathered average with the reference. Last it overwrites the
 * pixels outside those lists and runs the reference again: an unchanged box shows that no cell
 * depended on them.
 */
#include "convert/StretchSamplePlan.h"

#include "convert/Sampling.h"

#include "PixelFixtures.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Each cell straight from its sample positions, without the plan's shared rows and columns.
Surface CellByCell(const PixelView& view) {
    Surface box;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            long long red = 0, green = 0, blue = 0, n = 0;
            for (const float sy : VerticalSamplePositions(view.height, y)) {
                for (const float sx : HorizontalSamplePositions(view.width, x)) {
                    // Flooring picks the pixel a fractional position falls in, so 2.75 reads pixel
                    // 2.
                    const Rgb c = SplitColor(
                        view.Pixel(static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy))));
                    red += c.red;
                    green += c.green;
                    blue += c.blue;
                    ++n;
                }
            }
            box.SetPixel(x, y,
                         PackColor(static_cast<int>(red / n), static_cast<int>(green / n),
                                   static_cast<int>(blue / n)));
        }
    }
    return box;
}

TEST(StretchSamplePlan, ReadsOnlyItsRowsAndColumnsAndAveragesEachCellAsItsPositionsSay) {
    // Sides of one pixel and sides below 32 make several cells share a pixel; the long ones leave
    // many pixels unread.
    const std::pair<int, int> sizes[] = {{33, 10},    {1, 1},     {517, 1},  {1, 300},
                                         {1003, 757}, {61, 9001}, {128, 128}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const StretchSamplePlan plan(width, height);
        for (const std::vector<int>* list : {&plan.Rows(), &plan.Columns()}) {
            ASSERT_FALSE(list->empty());
            // The search looks for a neighbour that is not larger, so reaching the end means the
            // list rises strictly, without repeats. The binary searches below need that order, and
            // it lets the front and back checks bound each entry.
            EXPECT_TRUE(std::adjacent_find(list->begin(), list->end(), std::greater_equal<int>()) ==
                        list->end());
            EXPECT_GE(list->front(), 0);
        }
        EXPECT_LT(plan.Rows().back(), height);
        EXPECT_LT(plan.Columns().back(), width);
        EXPECT_LE(plan.Columns().size(), 128u);

        TestPicture picture(width, height, Varied);
        // Taken before the overwriting below, since it must describe the untouched picture.
        const Surface expected = CellByCell(picture.View());
        Surface box;
        plan.Average(plan.Gather(picture.View()), box);
        EXPECT_EQ(box, expected);
        // Every pixel the plan does not read may be anything.
        for (int y = 0; y < height; ++y) {
            const bool rowRead = std::binary_search(plan.Rows().begin(), plan.Rows().end(), y);
            for (int x = 0; x < width; ++x) {
                if (!rowRead || !std::binary_search(plan.Columns().begin(), plan.Columns().end(), x)) {
                    picture.words[static_cast<std::size_t>(y * picture.strideWords + x)] = 0xFF000000u;
                }
            }
        }
        EXPECT_EQ(CellByCell(picture.View()), expected);
    }
}

} // namespace
