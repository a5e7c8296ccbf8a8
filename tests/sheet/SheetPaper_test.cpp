/*
 * Checks which paper a locale leads to, how paper names are read and how large each paper is in
 * points. A table of locale strings goes through PaperForLocale; the name and size functions are
 * called directly.
 */
#include "sheet/SheetPaper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The country decides, not the language: "US" alone gives Letter, while "ca" alone is read as a
// language and gives A4.
TEST(SheetPaper, LetterWhereTheLocalesCountryUsesItA4Elsewhere) {
    const struct {
        std::string locale;
        SheetPaper paper;
    } cases[] = {
        {"en_US.UTF-8", SheetPaper::Letter},
        {"en-US", SheetPaper::Letter},
        {"fr_CA@euro", SheetPaper::Letter},
        {"es_MX", SheetPaper::Letter},
        {"en_PH.utf8", SheetPaper::Letter},
        {"en_us", SheetPaper::Letter},
        {"US", SheetPaper::Letter},
        {"en_GB.UTF-8", SheetPaper::A4},
        {"de_DE", SheetPaper::A4},
        {"es_ES", SheetPaper::A4},
        {"zh_Hant_TW", SheetPaper::A4},
        {"sr_Latn_RS@latin", SheetPaper::A4},
        {"C", SheetPaper::A4},
        {"POSIX", SheetPaper::A4},
        {"C.UTF-8", SheetPaper::A4},
        {"", SheetPaper::A4},
        {"en", SheetPaper::A4},
        {"ca", SheetPaper::A4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PaperForLocale(c.locale), c.paper) << c.locale;
    }
}

TEST(SheetPaper, NamesAndSizes) {
    EXPECT_EQ(PaperFromName("A4"), SheetPaper::A4);
    EXPECT_EQ(PaperFromName("letter"), SheetPaper::Letter);
    EXPECT_EQ(PaperFromName("Letter"), SheetPaper::Letter);
    EXPECT_EQ(PaperFromName("legal"), std::nullopt);
    EXPECT_EQ(PaperFromName(""), std::nullopt);
    // A4 is defined in millimetres, so the points are converted back: 595.28 x 25.4 / 72 is about
    // 210. Letter is a whole number of points, 612 x 792, and is compared without a tolerance.
    EXPECT_NEAR(PaperSizePoints(SheetPaper::A4).width * 25.4 / 72, 210, 0.01);
    EXPECT_NEAR(PaperSizePoints(SheetPaper::A4).height * 25.4 / 72, 297, 0.01);
    EXPECT_DOUBLE_EQ(PaperSizePoints(SheetPaper::Letter).width, 8.5 * 72);
    EXPECT_DOUBLE_EQ(PaperSizePoints(SheetPaper::Letter).height, 11 * 72);
}

} // namespace
