#include "support/AppFixture.h"

#include "app/QtUnsavedCollection.h"
#include "collection/AcsFile.h"
#include "collection/CollectionOperations.h"
#include "collection/CollectionTestData.h"
#include "collection/frmACS.h"
#include "design/frmTemplate.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace collection_test;

// A program whose collection was loaded from a file, then had one pattern added from the Design View.
struct ChangedCollection {
    explicit ChangedCollection(const TempFolder& folder) : path(folder.File("mine.acs")) {
        EXPECT_EQ(WriteAcsFile(path, std::vector<PatternRecord>{MakeRecord("A", 1), MakeRecord("B", 2)}),
                  std::nullopt);
        f.platform.openAnswers = {path};
        f.app.ShowCollection();
        QTest::mouseClick(f.app.collection->Control("cmdLoad"), Qt::LeftButton);
        f.main->show();
        f.module.PatternGrid.Fill(7);
        f.module.CurrentPalette = 5;
        f.app.AddCurrentPattern(); // as a double click on the Design View's preview does
    }
    AppFixture f;
    std::string path;
};

TEST(ConfirmCollectionSaved, ClosingTheMainWindowAsksAndDoesWhatTheAnswerSays) {
    struct Case {
        const char* what;
        std::deque<SaveChoice> choices;
        std::deque<std::string> saveAnswers;
        bool closes;
        std::size_t recordsInFile;
    };
    const std::vector<Case> cases = {
        {"cancel", {SaveChoice::Cancel}, {}, false, 2},
        {"discard", {SaveChoice::Discard}, {}, true, 2},
        {"save", {SaveChoice::Save}, {"mine.acs"}, true, 3},
        {"save, then cancel the dialog", {SaveChoice::Save}, {""}, false, 2},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        ChangedCollection program(folder);
        AppFixture& f = program.f;
        f.platform.saveChoices = c.choices;
        for (const std::string& answer : c.saveAnswers) {
            f.platform.saveAnswers.push_back(answer.empty() ? "" : folder.File(answer));
        }
        f.main->close();
        EXPECT_EQ(f.platform.saveQuestions, QStringList{kSaveCollectionQuestion}) << c.what;
        EXPECT_EQ(f.main->isVisible(), !c.closes) << c.what;
        EXPECT_EQ(bool(f.app.collection), !c.closes) << c.what; // the other windows close with it
        EXPECT_EQ(ReadAcsFile(program.path).records.size(), c.recordsInFile) << c.what;
        EXPECT_EQ(f.module.AcsLast, 2) << c.what;
    }
}

TEST(ConfirmCollectionSaved, NothingIsAskedWhenNothingWouldBeLost) {
    TempFolder folder;
    {
        AppFixture f; // a fresh run
        f.main->show();
        f.main->close();
        EXPECT_TRUE(f.platform.saveQuestions.isEmpty());
        EXPECT_FALSE(f.main->isVisible());
    }
    {
        ChangedCollection program(folder); // its change saved through the collection window
        program.f.platform.saveAnswers = {program.path};
        QTest::mouseClick(program.f.app.collection->Control("cmdSave"), Qt::LeftButton);
        program.f.main->close();
        EXPECT_TRUE(program.f.platform.saveQuestions.isEmpty());
        EXPECT_FALSE(program.f.main->isVisible());
    }
}

// Without the collection window open, Save still goes through the collection's own save path:
// its dialog under the ACS filter, and its message when the file cannot be written.
TEST(ConfirmCollectionSaved, SaveWorksWithTheCollectionWindowClosed) {
    TempFolder folder;
    ChangedCollection program(folder);
    AppFixture& f = program.f;
    f.app.collection->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(f.app.collection);
    std::filesystem::create_directory(folder.Path() / "folder.acs");
    f.platform.saveChoices = {SaveChoice::Save, SaveChoice::Save};
    f.platform.saveAnswers = {folder.File("folder.acs"), folder.File("new.acs")};

    EXPECT_FALSE(ConfirmCollectionSaved(f.app)); // the save failed: stay
    ASSERT_EQ(f.platform.messages.size(), 1);
    EXPECT_TRUE(f.platform.messages[0].startsWith("Could not save")) << f.platform.messages[0].toStdString();
    EXPECT_TRUE(ConfirmCollectionSaved(f.app));
    EXPECT_EQ(f.platform.saveRequests.back().filters.front().description,
              "Animal Crossing Simple file (*.acs)");
    EXPECT_EQ(ReadAcsFile(folder.File("new.acs")).records.size(), 3u);
    EXPECT_TRUE(ConfirmCollectionSaved(f.app)); // saved: nothing asked any more
    EXPECT_EQ(f.platform.saveQuestions.size(), 2);
}

} // namespace
