/*
 * Checks that ReplaceFileContents swaps in new contents completely or leaves the old file as it
 * was. It returns nothing on success and a reason in words on failure. The tests bring about real
 * failures through file modes, resource limits and a killed child process, then compare both the
 * bytes and the folder listing. The listing matters because the new contents go through a
 * temporary file in the same folder, which must not be left behind.
 */
#include "collection/FileReplacement.h"

#include "CollectionTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace collection_test;
namespace fs = std::filesystem;

// The old contents are longer than the new and use another byte, so a leftover tail or a partial
// overwrite would show in the comparison.
const std::vector<std::uint8_t> kOld(1590, 0x11);
const std::vector<std::uint8_t> kNew(530, 0x22);

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Each refused save names what was wrong and leaves the old file, and only it, as it was.
TEST(FileReplacement, RefusesWhatItMayNotReplaceAndLeavesItAlone) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path, const TempFolder& folder)> arrange;
        const char* reason;
        bool skipAsAdministrator = false;
    };
    const std::vector<Case> cases = {
        {"a read-only file",
         [](const std::string& path, const TempFolder&) { fs::permissions(path, fs::perms::owner_read); },
         "the file is read-only"},
        {"a read-only folder",
         [](const std::string&, const TempFolder& folder) {
             // Without write permission no name can be added to the folder, while execute
             // permission still lets the existing file be reached.
             fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
         },
         "no temporary file can be made in its folder (Permission denied); the file is unchanged", true},
    };
    for (const Case& c : cases) {
        // The read-only file case still runs for the administrator, who could write past the mode,
        // so that refusal cannot rest on a failed open.
        if (c.skipAsAdministrator && geteuid() == 0) {
            continue; // the administrator may write into any folder
        }
        TempFolder folder;
        const std::string path = folder.File("old.acs");
        WriteBytes(path, kOld);
        c.arrange(path, folder);
        EXPECT_EQ(ReplaceFileContents(path, kNew), std::optional<std::string>(c.reason)) << c.what;
        // Has to come before the comparisons, which read the file, and before TempFolder goes
        // away, which must be able to delete from the folder.
        fs::permissions(folder.Path(), fs::perms::owner_all);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(ReadBytes(path), kOld) << c.what;
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"old.acs"}) << c.what;
    }

    // Kept out of the table because its steps write and read the file, and on a pipe with nobody
    // at the other end those calls would wait forever.
    TempFolder folder;
    const std::string pipe = folder.File("pipe.acs");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(ReplaceFileContents(pipe, kNew), std::optional<std::string>("it is not a regular file"));
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST(FileReplacement, NoFreeFileDescriptorSaysNoTemporaryCanBeMade) {
    TempFolder folder;
    const std::string path = folder.File("old.acs");
    WriteBytes(path, kOld);
    // dup returns the lowest free number. With that number as the limit, descriptors already open
    // go on working but no new one can be made: if 0 to 3 are in use, dup gives 4 and a limit of 4
    // allows just 0 to 3.
    const int lowest = dup(0);
    ASSERT_GE(lowest, 0);
    close(lowest);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    none.rlim_cur = static_cast<rlim_t>(lowest);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    const auto result = ReplaceFileContents(path, kNew);
    // The limit is lifted before the checks, since reading the file back needs a descriptor
    // itself.
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(
        result,
        std::optional<std::string>(
            "no temporary file can be made in its folder (Too many open files); the file is unchanged"));
    EXPECT_EQ(ReadBytes(path), kOld);
}

TEST(FileReplacement, KeepsTheFilesModeAndGroup) {
    TempFolder folder;
    const std::string path = folder.File("shared.acs");
    WriteBytes(path, kOld);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write);
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    // Another group than the user's own, where the system lets the test set one up.
    const gid_t group = before.st_gid + 1;
    // An owner of -1 leaves the owner unchanged. An ordinary user usually may not give a file to a
    // foreign group; the test then expects the group the file had before.
    const bool otherGroup = chown(path.c_str(), static_cast<uid_t>(-1), group) == 0;

    ASSERT_EQ(ReplaceFileContents(path, kNew), std::nullopt);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // The mask drops the file type bits and keeps the permissions. A usual umask would take group
    // write away from a new file, so 0660 shows that the old mode was carried over.
    EXPECT_EQ(after.st_mode & 07777, 0660u);
    EXPECT_EQ(after.st_gid, otherGroup ? group : before.st_gid);
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"shared.acs"});
}

// The child is stopped by the system in the middle of writing, as a kill would stop it.
TEST(FileReplacement, ASaveKilledPartWayLeavesTheOldFileAndNothingElse) {
    TempFolder folder;
    const std::string path = folder.File("old.acs");
    WriteBytes(path, kOld);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // The child writes 100000 bytes but may not go beyond 4096 in a file, so the system sends
        // SIGXFSZ part way through.
        const rlimit small{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
        // The default action ends the process; an ignored signal would turn the kill into an
        // ordinary write error.
        std::signal(SIGXFSZ, SIG_DFL);
        ReplaceFileContents(path, std::vector<std::uint8_t>(100000, 0x33));
        // Reached if the save was not killed. _exit skips the destructors, so the child does not
        // delete the folder its parent still uses, and the signal check below then fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(ReadBytes(path), kOld);
    // The child had no chance to clean up, so an unfinished temporary must not have had a name in
    // the folder when it died.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"old.acs"});
}

TEST(FileReplacement, TheNextSaveRemovesATemporaryThatNoSaveHolds) {
    TempFolder folder;
    const std::string path = folder.File("old.acs");
    WriteBytes(path, kOld);
    const std::string prefix = SaveTemporaryPrefix("old.acs");
    EXPECT_EQ(prefix, ".old.acs.save-");
    WriteBytes(folder.File(prefix + "0badc0de"), kNew); // left by a killed save
    WriteBytes(folder.File(prefix + "00c0ffee"), kNew); // still being written by another
    const int held = open(folder.File(prefix + "00c0ffee").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // The lock belongs to this open file, so a save that opens the same temporary separately is
    // refused the lock even within one process.
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    WriteBytes(folder.File(".other.acs.save-0badc0de"), kNew); // another file's

    ASSERT_EQ(ReplaceFileContents(path, kNew), std::nullopt);
    close(held);
    // Of the three leftovers only the one with this file's prefix and no lock is gone.
    EXPECT_EQ(Sorted(folder.Entries()),
              (std::vector<std::string>{".old.acs.save-00c0ffee", ".other.acs.save-0badc0de", "old.acs"}));
    EXPECT_EQ(ReadBytes(path), kNew);
}

} // namespace
