/*
 * Checks how CdlgEx turns its properties into a dialog request and what it does with the answer,
 * without showing a real dialog. ScriptedHost stands in for the system: ShowOpen and ShowSave hand
 * it a request, it keeps a copy and replies with the next scripted path. The tests then compare
 * the stored requests with the properties, and read FileName and FileTitle back from the dialog
 * object. That object keeps its properties between calls, so one dialog's result becomes the next
 * one's starting name.
 */
#include "dialogs/CdlgEx.h"

#include <deque>
#include <gtest/gtest.h>

namespace {

// Descriptions and masks alternate between the bars, and semicolons separate several masks of one
// description. These twelve parts make six filters.
constexpr const char* kPictureFilter =
    "All Valid Image Types|*.jpg;*.bmp;*.gif;*.ico|*.jpg|*.jpg|*.bmp|*.bmp|*.gif|*.gif|*.ico|*.ico|All "
    "files|*.*";
constexpr const char* kAcsFilter = "Animal Crossing Simple file (*.acs)|*.acs|All files|*.*";

// Answers each dialog from a script (an empty answer is a cancel) and keeps the requests.
struct ScriptedHost : FileDialogHost {
    // One queue for both kinds of dialog, so answers must be listed in the order of the calls,
    // whether open or save.
    std::deque<std::string> answers;
    std::vector<FileDialogRequest> opens;
    std::vector<FileDialogRequest> saves;
    // Takes the front answer. Once the queue is empty it keeps returning an empty string, so a
    // host without answers cancels each dialog.
    std::string Next() {
        std::string answer = answers.empty() ? std::string() : answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        return answer;
    }
    std::string RunOpenDialog(const FileDialogRequest& request) override {
        opens.push_back(request);
        return Next();
    }
    std::string RunSaveDialog(const FileDialogRequest& request) override {
        saves.push_back(request);
        return Next();
    }
};

TEST(CdlgEx, StartsWithTheFileDialogDefaults) {
    const CdlgEx dialog("/start");
    EXPECT_EQ(dialog.FileName, "");
    EXPECT_EQ(dialog.FileTitle, "");
    EXPECT_EQ(dialog.Filter, "");
    EXPECT_EQ(dialog.FilterIndex, 0);
    EXPECT_EQ(dialog.InitDir, "");
    EXPECT_EQ(dialog.DefaultExt, "");
    EXPECT_EQ(dialog.DialogTitle, "");
    EXPECT_FALSE(dialog.CancelError);
    EXPECT_EQ(dialog.hOwner, 0u);
    EXPECT_EQ(dialog.flags, 0);

    // Builds the request without running a dialog, so no host is needed here.
    const FileDialogRequest request = dialog.PrepareFileDialog();
    EXPECT_EQ(request.title, "");
    EXPECT_EQ(request.initialFolder, "/start"); // the program's folder when InitDir is empty
    EXPECT_EQ(request.initialFileName, "");
    EXPECT_TRUE(request.filters.empty());
    // FilterIndex 0 gives position 0 and not -1, although a set index is lowered by one.
    EXPECT_EQ(request.selectedFilter, 0);
    EXPECT_EQ(request.defaultExtension, "");
    EXPECT_EQ(request.owner, 0u);
    EXPECT_EQ(request.flags, 0);
}

TEST(CdlgEx, TurnsTheFilterIntoDescriptionsAndMasksInOrder) {
    const std::vector<FileFilter> picture = ParseFilter(kPictureFilter);
    const std::vector<FileFilter> expected = {
        {"All Valid Image Types", {"*.jpg", "*.bmp", "*.gif", "*.ico"}},
        {"*.jpg", {"*.jpg"}},
        {"*.bmp", {"*.bmp"}},
        {"*.gif", {"*.gif"}},
        {"*.ico", {"*.ico"}},
        {"All files", {"*.*"}},
    };
    EXPECT_EQ(picture, expected);
    const std::vector<FileFilter> acs = {{"Animal Crossing Simple file (*.acs)", {"*.acs"}},
                                         {"All files", {"*.*"}}};
    EXPECT_EQ(ParseFilter(kAcsFilter), acs);
    // An empty filter gives an empty list and not one blank entry.
    EXPECT_TRUE(ParseFilter("").empty());
}

TEST(CdlgEx, PassesEveryPropertyToTheNextDialog) {
    CdlgEx dialog("/start");
    dialog.Filter = kAcsFilter;
    dialog.FilterIndex = 2;
    dialog.InitDir = "/patterns";
    dialog.DefaultExt = "acs";
    dialog.DialogTitle = "Save the collection";
    dialog.FileName = "mine.acs";
    dialog.hOwner = 77;
    dialog.flags = 0x7FF; // hook and template bits are never passed on
    const FileDialogRequest request = dialog.PrepareFileDialog();
    EXPECT_EQ(request.initialFolder, "/patterns");
    EXPECT_EQ(request.initialFileName, "mine.acs");
    EXPECT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.selectedFilter, 1); // FilterIndex counts from 1
    EXPECT_EQ(request.defaultExtension, "acs");
    EXPECT_EQ(request.title, "Save the collection");
    EXPECT_EQ(request.owner, 77u);
    // 0x7FF without the bits 0x20, 0x40 and 0x80, together 0xE0, is 0x71F.
    EXPECT_EQ(request.flags, 0x71F);
    EXPECT_EQ(dialog.DefaultExt, "acs"); // stored and read back unchanged
}

TEST(CdlgEx, AChosenFileSetsFileNameAndFileTitle) {
    ScriptedHost host;
    // The first path answers ShowOpen, the second ShowSave.
    host.answers = {"/home/me/pictures/dog.jpg", "/home/me/patterns/new.acs"};
    CdlgEx dialog("/start");
    dialog.Filter = kPictureFilter;
    dialog.ShowOpen(host);
    EXPECT_EQ(dialog.FileName, "/home/me/pictures/dog.jpg");
    // FileTitle is the part of the path after the last slash.
    EXPECT_EQ(dialog.FileTitle, "dog.jpg");
    ASSERT_EQ(host.opens.size(), 1u);
    EXPECT_EQ(host.opens[0].filters.size(), 6u);

    // The next dialog of any caller offers that path, under its own filter.
    dialog.Filter = kAcsFilter;
    dialog.ShowSave(host);
    ASSERT_EQ(host.saves.size(), 1u);
    // FileName serves as both result and starting value, so the path just opened is offered for
    // saving until it is replaced.
    EXPECT_EQ(host.saves[0].initialFileName, "/home/me/pictures/dog.jpg");
    EXPECT_EQ(host.saves[0].filters.size(), 2u);
    EXPECT_EQ(dialog.FileName, "/home/me/patterns/new.acs");
    EXPECT_EQ(dialog.FileTitle, "new.acs");
}

TEST(CdlgEx, ACancelEmptiesFileNameWhateverItHeld) {
    ScriptedHost host; // no answers: every dialog is cancelled
    CdlgEx dialog("/start");
    dialog.FileName = "/home/me/pictures/dog.jpg";
    dialog.ShowOpen(host);
    EXPECT_EQ(dialog.FileName, "");
    // Set again because the cancelled open has just emptied it; otherwise the save would prove
    // nothing.
    dialog.FileName = "/home/me/old.acs";
    dialog.ShowSave(host);
    EXPECT_EQ(dialog.FileName, "");
    EXPECT_EQ(host.opens.size(), 1u);
    EXPECT_EQ(host.saves.size(), 1u);
}

// CancelError changes how a cancel is reported: by an exception instead of an empty FileName. A
// caller that sets it must catch DialogCancelled and cannot tell a cancel by looking at the name.
TEST(CdlgEx, WithCancelErrorACancelRaisesAndKeepsFileName) {
    ScriptedHost host;
    CdlgEx dialog("/start");
    dialog.CancelError = true;
    dialog.FileName = "/home/me/old.acs";
    EXPECT_THROW(dialog.ShowOpen(host), DialogCancelled);
    // The exception leaves the old name in place, so the next dialog can still offer it.
    EXPECT_EQ(dialog.FileName, "/home/me/old.acs");
    EXPECT_THROW(dialog.ShowSave(host), DialogCancelled);
    EXPECT_EQ(dialog.FileName, "/home/me/old.acs");
}

} // namespace
