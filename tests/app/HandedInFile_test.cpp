/*
 * Runs a table of paths through KindOfHandedInFile, which judges by the name alone, as these files
 * need not exist.
 */
#include "app/HandedInFile.h"

#include <gtest/gtest.h>

namespace {

TEST(HandedInFile, AnAcsEndingInAnyCaseIsACollectionAndAnythingElseAPicture) {
    struct Case {
        const char* path;
        HandedInKind kind;
    };
    // The edges are a name that is only the ending, an ending further inside the name, a missing
    // dot, and names shorter than ".acs", the empty one included.
    const Case cases[] = {
        {"/home/me/pets.acs", HandedInKind::Collection},
        {"C:\\PETS.ACS", HandedInKind::Collection},
        {"pets.Acs", HandedInKind::Collection},
        {".acs", HandedInKind::Collection},
        {"/home/me/dog.jpg", HandedInKind::Picture},
        {"/home/me/acs", HandedInKind::Picture},
        {"/home/me/pets.acs.png", HandedInKind::Picture},
        {"cs", HandedInKind::Picture},
        {"", HandedInKind::Picture},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KindOfHandedInFile(c.path), c.kind) << c.path;
    }
}

} // namespace
