/*
 * Drives SaveAcs and LoadAcs from end to end without a real window. A Recorder stands in for both
 * the file dialogs and the collection view: it hands out prepared paths and notes the requests,
 * messages and list rebuilds it receives. FileBench ties it to a two-entry collection, a window
 * model and a fresh folder. The tests then compare the collection, the buttons, the preview and
 * the bytes on disk after successful, cancelled and failed operations.
 */
#include "collection/CollectionFiles.h"

#include "CollectionTestData.h"
#include "collection/AcsFile.h"
#include "collection/CollectionOperations.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <sys/stat.h>

namespace {

using namespace collection_test;

// Answers dialogs from a list and records what the operations asked of the window.
struct Recorder : FileDialogHost, CollectionView {
    std::deque<std::string> answers; // empty answer: cancel
    std::vector<FileDialogRequest> opens;
    std::vector<FileDialogRequest> saves;
    // Runs while the dialog counts as open, the one moment when a test can see the button states
    // that hold during a save or load.
    std::function<void()> duringDialog;
    std::vector<std::string> messages;
    int listRefreshes = 0;
    int selected = -1;          // the row the window has selected
    // -2 is neither a row nor the -1 that stands for no row, so a test can tell that no rebuild
    // took place.
    int selectedAfterList = -2; // the row the last rebuild selected
    int shows = 0;

    // Runs the hook first, then takes the next answer. A list that has run out gives an empty
    // answer too, so a test that sets no answers gets a cancelled dialog.
    std::string Answer() {
        if (duringDialog) {
            duringDialog();
        }
        std::string answer = answers.empty() ? "" : answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        return answer;
    }
    std::string RunOpenDialog(const FileDialogRequest& request) override {
        opens.push_back(request);
        return Answer();
    }
    std::string RunSaveDialog(const FileDialogRequest& request) override {
        saves.push_back(request);
        return Answer();
    }
    void ShowModel() override { ++shows; }
    void RefreshList(int row) override {
        ++listRefreshes;
        selectedAfterList = row;
    }
    int SelectedRow() const override { return selected; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

struct FileBench {
    FileBench() : dialog("/start") {
        StartCollection(module, {MakeRecord("A", 1, 1), MakeRecord("B", 5, 2)});
    }
    // The recorder goes in twice, once as the dialog host and once as the view. The operations
    // work on the bench's own members, so a test reads their effects from the bench afterwards.
    CollectionFileContext Context() { return {module, model, dialog, recorder, recorder}; }

    Module1 module;
    CollectionWindowModel model;
    CdlgEx dialog;
    Recorder recorder;
    TempFolder folder;
};

const std::vector<FileFilter> kFilters = {{"Animal Crossing Simple file (*.acs)", {"*.acs"}},
                                          {"All files", {"*.*"}}};

TEST(CollectionFiles, SaveWritesTheCollectionWithLoadDisabledMeanwhile) {
    FileBench s;
    const std::string path = s.folder.File("mine.acs");
    // Set to true so that the check for false at the end proves that the save itself resets it.
    s.dialog.CancelError = true;
    s.dialog.FileName = "/pictures/dog.jpg"; // left by the picture intake
    s.recorder.answers = {path};
    // Starts at a value no count can have, so the test also fails if the dialog never ran.
    int showsBeforeDialog = -1;
    s.recorder.duringDialog = [&] {
        EXPECT_FALSE(s.model.LoadEnabled);
        EXPECT_TRUE(s.model.SaveEnabled);
        showsBeforeDialog = s.recorder.shows;
    };
    SaveAcs(s.Context());
    EXPECT_EQ(showsBeforeDialog, 1); // the window showed the disabled button before the dialog
    EXPECT_TRUE(s.model.LoadEnabled);
    ASSERT_EQ(s.recorder.saves.size(), 1u);
    EXPECT_EQ(s.recorder.saves[0].filters, kFilters);
    EXPECT_EQ(s.recorder.saves[0].initialFileName, "/pictures/dog.jpg");
    EXPECT_FALSE(s.dialog.CancelError);
    // Only rows 0 to AcsLast are compared, since the entry array may hold a spare one while the
    // collection is empty.
    EXPECT_EQ(ReadAcsFile(path).records, std::vector<PatternRecord>(CollectionEntries(s.module).begin(),
                                                                    CollectionEntries(s.module).end()));
    EXPECT_TRUE(s.recorder.messages.empty());
    EXPECT_EQ(s.recorder.listRefreshes, 0);
}

TEST(CollectionFiles, ACancelledSaveTouchesNoFile) {
    FileBench s;
    const std::string path = s.folder.File("old.acs");
    WriteBytes(path, {1, 2, 3});
    // The dialog starts with the name of an existing file. A save that missed the cancel and fell
    // back on this name would overwrite the three bytes checked below.
    s.dialog.FileName = path;
    SaveAcs(s.Context());
    EXPECT_EQ(ReadBytes(path), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(s.dialog.FileName.empty());
    EXPECT_TRUE(s.model.LoadEnabled);
}

TEST(CollectionFiles, AFailedSaveSaysWhichFileAndWhy) {
    FileBench s;
    // The folder "missing" is never made, so the system's own error text has to end up in the
    // message.
    const std::string path = s.folder.File("missing/c.acs");
    s.recorder.answers = {path};
    SaveAcs(s.Context());
    ASSERT_EQ(s.recorder.messages.size(), 1u);
    EXPECT_EQ(s.recorder.messages[0], "Could not save \"" + path + "\": No such file or directory.");
    EXPECT_TRUE(s.model.LoadEnabled);
    EXPECT_EQ(s.module.AcsLast, 1);

    // A file the user made read-only is not replaced behind their back.
    const std::string readOnly = s.folder.File("kept.acs");
    WriteBytes(readOnly, SerializeAcs(std::vector<PatternRecord>{MakeRecord("old", 2)}));
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    // This is a second save on the same bench, so its message comes after the first one, at index
    // 1.
    s.recorder.answers = {readOnly};
    SaveAcs(s.Context());
    ASSERT_EQ(s.recorder.messages.size(), 2u);
    EXPECT_EQ(s.recorder.messages[1], "Could not save \"" + readOnly + "\": the file is read-only.");
    EXPECT_EQ(ReadAcsFile(readOnly).records, std::vector<PatternRecord>{MakeRecord("old", 2)});
}

TEST(CollectionFiles, LoadReplacesTheCollectionWithSaveDisabledMeanwhile) {
    FileBench s;
    const std::string path = s.folder.File("in.acs");
    // Two records share a name and must both survive, as names are not keys. Palette 16 is the
    // highest that loads; 17 is refused in the failed-load test.
    const std::vector<PatternRecord> file = {MakeRecord("x", 3), MakeRecord("x", 4), MakeRecord("z", 16)};
    WriteBytes(path, SerializeAcs(file));
    // A successful load clears the preview but leaves the typed name alone. Both get recognisable
    // values here so that either change would show.
    s.model.NameText = "typed";
    s.model.Preview.Fill(PackColor(1, 2, 3));
    s.recorder.answers = {path};
    s.recorder.duringDialog = [&] {
        EXPECT_FALSE(s.model.SaveEnabled);
        EXPECT_TRUE(s.model.LoadEnabled);
        EXPECT_EQ(s.recorder.shows, 1);
    };
    LoadAcs(s.Context());
    EXPECT_TRUE(s.model.SaveEnabled);
    EXPECT_EQ(s.recorder.opens.at(0).filters, kFilters);
    EXPECT_EQ(s.module.AcsLast, 2);
    EXPECT_EQ(
        std::vector<PatternRecord>(CollectionEntries(s.module).begin(), CollectionEntries(s.module).end()),
        file);
    EXPECT_EQ(s.recorder.listRefreshes, 1);
    EXPECT_EQ(s.recorder.selectedAfterList, 0); // the first loaded entry, shown
    EXPECT_TRUE(s.recorder.messages.empty());
    EXPECT_EQ(s.model.Preview.Pixel(0, 0), kPreviewBackground);
    EXPECT_EQ(s.model.NameText, "typed");
}

TEST(CollectionFiles, ACancelledLoadListsTheSameCollectionAgain) {
    FileBench s;
    s.model.Preview.Fill(PackColor(1, 2, 3));
    const std::vector<PatternRecord> before = s.module.AcsEntries;
    // Row 1 differs from the row 0 that a successful load selects, so the check below can tell a
    // restored selection from a default one.
    s.recorder.selected = 1;
    LoadAcs(s.Context());
    EXPECT_EQ(s.module.AcsEntries, before);
    EXPECT_EQ(s.recorder.listRefreshes, 1);
    EXPECT_EQ(s.recorder.selectedAfterList, 1); // the entry selected before
    EXPECT_TRUE(s.model.SaveEnabled);
    EXPECT_EQ(s.model.Preview.Pixel(0, 0), PackColor(1, 2, 3));
    EXPECT_TRUE(s.recorder.messages.empty());
}

TEST(CollectionFiles, AFailedLoadKeepsTheCollection) {
    struct Case {
        const char* what;
        std::function<std::vector<std::uint8_t>()> bytes; // nothing written when empty function
        // Separates two kinds of failure that share one message: a file that was read but refused
        // has already cleared the preview, while one that could not be read at all leaves it as it
        // was.
        bool previewCleared;
        bool pipe = false; // a named pipe instead: refused at once, never waited on
    };
    // The first record is valid on purpose: loading is all or nothing, so it must not get into the
    // collection ahead of the bad second one.
    const auto badPalette = [] {
        std::vector<std::uint8_t> bytes = SerializeAcs(
            std::vector<PatternRecord>{MakeRecord("ok", 1), MakeRecord("bad", 17), MakeRecord("ok", 2)});
        return bytes;
    };
    // A record takes 530 bytes: 16 for the name, 2 for the palette and 512 for 32 by 32 cells at
    // two per byte. 1325 bytes are therefore two records and 265 bytes of a third.
    const Case cases[] = {
        {"a bad palette in the second record", badPalette, true},
        {"an empty file", [] { return std::vector<std::uint8_t>{}; }, true},
        {"two records and a half", [] { return std::vector<std::uint8_t>(1325, 0x11); }, true},
        {"a missing file", nullptr, false},
        {"a named pipe", nullptr, false, true},
    };
    for (const Case& c : cases) {
        FileBench s;
        const std::string path = s.folder.File("bad.acs");
        if (c.bytes) {
            WriteBytes(path, c.bytes());
        }
        // Opening a pipe for reading normally waits until a writer appears. None ever does here,
        // so a load that opened it that way would hang the test.
        if (c.pipe) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        }
        s.model.Preview.Fill(PackColor(1, 2, 3));
        const std::vector<PatternRecord> before = s.module.AcsEntries;
        s.recorder.answers = {path};
        s.recorder.selected = 1;
        LoadAcs(s.Context());
        EXPECT_EQ(s.recorder.messages, std::vector<std::string>{"Not a valid ACS file."}) << c.what;
        EXPECT_EQ(s.recorder.selectedAfterList, 1) << c.what; // the kept entry selected before
        EXPECT_EQ(s.module.AcsEntries, before) << c.what;
        EXPECT_EQ(s.module.AcsLast, 1) << c.what;
        EXPECT_EQ(s.recorder.listRefreshes, 1) << c.what;
        EXPECT_TRUE(s.model.SaveEnabled) << c.what;
        // Compares two truth values: whether the pixel now has the background colour, and whether
        // this case should have cleared it.
        EXPECT_EQ(s.model.Preview.Pixel(5, 5) == kPreviewBackground, c.previewCleared) << c.what;
    }
}

} // namespace
