/*
 * Checks when a collection counts as having unsaved changes. A table pairs each edit with the
 * expected answer and starts from a three-entry collection that MarkCollectionSaved has just made
 * the point of comparison. A second test begins with an empty collection that was never marked, so
 * a freshly started module has to compare as unchanged by itself.
 */
#include "collection/CollectionChanges.h"

#include "CollectionTestData.h"
#include "collection/CollectionOperations.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace collection_test;

TEST(CollectionChanges, EveryChangeSinceTheLastSaveOrLoadCountsAndNothingElse) {
    struct Case {
        const char* what;
        std::function<void(Module1&)> change;
        bool unsaved;
    };
    // The answer follows content, not the number of edits: moving row 0 down gives B, A, C, and
    // moving row 1 up gives A, B, C again, so that pair counts as unchanged.
    const std::vector<Case> cases = {
        {"nothing", [](Module1&) {}, false},
        {"an entry added", [](Module1& m) { AddCurrentPatternToCollection(m); }, true},
        {"a name changed", [](Module1& m) { ChangeEntryName(m, 1, "new name"); }, true},
        {"the same name stored again", [](Module1& m) { ChangeEntryName(m, 1, "B"); }, false},
        {"an entry moved", [](Module1& m) { MoveEntryDown(m, 0); }, true},
        {"moved and moved back", [](Module1& m) { MoveEntryDown(m, 0), MoveEntryUp(m, 1); }, false},
        {"an entry removed", [](Module1& m) { RemoveEntry(m, 2); }, true},
        {"another file's entries", [](Module1& m) { ReplaceCollection(m, {MakeRecord("X", 4)}); }, true},
        {"changed, then saved", [](Module1& m) { RemoveEntry(m, 0), MarkCollectionSaved(m); }, false},
        {"opened in the Design View", [](Module1& m) { LoadPatternFromCollection(m, 2); }, false},
    };
    for (const Case& c : cases) {
        Module1 module;
        StartCollection(module, {MakeRecord("A", 1), MakeRecord("B", 2), MakeRecord("C", 3)});
        MarkCollectionSaved(module); // as a load leaves it
        c.change(module);
        EXPECT_EQ(CollectionHasUnsavedChanges(module), c.unsaved) << c.what;
    }
}

TEST(CollectionChanges, AFreshEmptyCollectionHasNothingToLoseUntilSomethingIsAdded) {
    Module1 module;
    StartCollection(module);
    EXPECT_FALSE(CollectionHasUnsavedChanges(module));
    AddCurrentPatternToCollection(module);
    EXPECT_TRUE(CollectionHasUnsavedChanges(module));
    // With the added entry gone the collection is empty as at the start, so there is nothing left
    // to save.
    RemoveEntry(module, 0);
    EXPECT_FALSE(CollectionHasUnsavedChanges(module));
}

} // namespace
