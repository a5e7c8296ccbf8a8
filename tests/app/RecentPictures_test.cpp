/*
 * Checks the two functions that derive a new recent-pictures list from an old one: one puts the
 * opened path first, without repeating it and with at most ten entries, the other takes a path
 * out.
 */
#include "app/RecentPictures.h"

#include <gtest/gtest.h>

namespace {

using List = std::vector<std::string>;

TEST(RecentPictures, TheNewestComesFirstOnceAndTheListKeepsTen) {
    struct Case {
        const char* what;
        List before;
        std::string opened;
        List after;
    };
    // With ten paths listed, a new "/11" pushes out "/10", while opening "/10" again only moves it
    // to the front and loses nothing.
    const Case cases[] = {
        {"first of all", {}, "/a.jpg", {"/a.jpg"}},
        {"a new one", {"/a.jpg", "/b.jpg"}, "/c.jpg", {"/c.jpg", "/a.jpg", "/b.jpg"}},
        {"one already listed moves up",
         {"/a.jpg", "/b.jpg", "/c.jpg"},
         "/b.jpg",
         {"/b.jpg", "/a.jpg", "/c.jpg"}},
        {"the newest again", {"/a.jpg", "/b.jpg"}, "/a.jpg", {"/a.jpg", "/b.jpg"}},
        {"the eleventh pushes the oldest out",
         {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"},
         "/11",
         {"/11", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"}},
        {"a listed one at the end of a full list",
         {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"},
         "/10",
         {"/10", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithRecentPicture(c.before, c.opened), c.after) << c.what;
    }
}

TEST(RecentPictures, AGoneOneIsTakenOffAndTheRestKeepTheirOrder) {
    EXPECT_EQ(WithoutRecentPicture({"/a", "/b", "/c"}, "/b"), (List{"/a", "/c"}));
    // A path that is not listed leaves the list unchanged.
    EXPECT_EQ(WithoutRecentPicture({"/a", "/c"}, "/b"), (List{"/a", "/c"}));
}

} // namespace
