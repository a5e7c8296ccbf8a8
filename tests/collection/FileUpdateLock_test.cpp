#include "collection/FileUpdateLock.h"

#include "CollectionTestData.h"
#include "collection/AcsFile.h"
#include "collection/FileReplacement.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

using namespace collection_test;
namespace fs = std::filesystem;
using std::chrono::milliseconds;

const std::vector<std::uint8_t> kOld(530, 0x11);
const std::vector<std::uint8_t> kNew(1060, 0x22);

// The file the writers share, holding kOld when it is to exist already.
std::string SharedFile(const TempFolder& folder, bool exists) {
    const std::string path = folder.File("shared.acs");
    if (exists) {
        WriteBytes(path, kOld);
    }
    return path;
}

// Whether a second writer, waiting briefly, gets the lock on `path` now.
bool Free(const std::string& path) {
    std::string error;
    const bool taken = FileUpdateLock::Take(path, milliseconds(30), error).has_value();
    EXPECT_EQ(error, taken ? "" : kFileBusy);
    return taken;
}

// A second writer waits for the first and gives up with a plain sentence; a file that exists and
// one that does not are locked alike.
TEST(FileUpdateLock, ASecondWriterWaitsForTheFirstAndThenGivesUp) {
    for (const bool exists : {true, false}) {
        const TempFolder folder;
        const std::string path = SharedFile(folder, exists);
        {
            std::string error;
            const std::optional<FileUpdateLock> first = FileUpdateLock::Take(path, milliseconds(0), error);
            ASSERT_TRUE(first && first->Held()) << exists;
            EXPECT_FALSE(Free(path)) << exists;
            // The window's save of the same file takes the same turn.
            std::string busy;
            EXPECT_FALSE(FileUpdateLock::Take(path, milliseconds(30), busy).has_value());
            EXPECT_EQ(busy, kFileBusy);
        }
        EXPECT_TRUE(Free(path)) << exists;
        EXPECT_FALSE(fs::exists(folder.File(".shared.acs.lock"))) << exists;
        EXPECT_EQ(fs::exists(path), exists);
    }
}

// A writer renames a new file over the one it locked. One who waited on the old file must not take
// that stale lock for a turn: it locks the new file, and a third writer then waits for it.
TEST(FileUpdateLock, AWriterWhoWaitedLocksTheFileThatNowHasTheName) {
    for (const bool exists : {true, false}) {
        const TempFolder folder;
        const std::string path = SharedFile(folder, exists);
        std::string error;
        std::optional<FileUpdateLock> first = FileUpdateLock::Take(path, milliseconds(0), error);
        ASSERT_TRUE(first.has_value());
        std::promise<void> released;
        std::future<std::optional<FileUpdateLock>> second = std::async(std::launch::async, [&] {
            std::string waitError;
            return FileUpdateLock::Take(path, milliseconds(5000), waitError);
        });
        std::this_thread::sleep_for(milliseconds(50)); // the second is waiting on the old file
        ASSERT_EQ(ReplaceFileContents(path, kNew), std::nullopt);
        first.reset();
        const std::optional<FileUpdateLock> got = second.get();
        ASSERT_TRUE(got && got->Held()) << exists;
        EXPECT_FALSE(Free(path)) << exists;
    }
}

// The collection window's save waits while another writer holds the file, then writes its own.
TEST(FileUpdateLock, ASaveWaitsForTheWriterBeforeIt) {
    const TempFolder folder;
    const std::string path = folder.File("saved.acs");
    WriteBytes(path, kOld);
    std::string error;
    std::optional<FileUpdateLock> other = FileUpdateLock::Take(path, milliseconds(0), error);
    ASSERT_TRUE(other.has_value());
    const std::vector<PatternRecord> records = {MakeRecord("mine", 5), MakeRecord("also", 6)};
    std::future<std::optional<std::string>> save =
        std::async(std::launch::async, [&] { return WriteAcsFile(path, records); });
    EXPECT_EQ(save.wait_for(milliseconds(100)), std::future_status::timeout); // still waiting
    EXPECT_EQ(ReadBytes(path), kOld);
    other.reset();
    EXPECT_EQ(save.get(), std::nullopt);
    EXPECT_EQ(ReadBytes(path), SerializeAcs(records));
}

TEST(FileUpdateLock, AppendingUnderTheLockKeepsWhatWasThereAndAddsTheRecord) {
    const TempFolder folder;
    const std::string path = folder.File("grows.acs");
    PatternRecord record = MakeRecord("grows", 4);
    ASSERT_EQ(AppendAcsRecord(path, record), std::nullopt);
    record.Palette = 9;
    ASSERT_EQ(AppendAcsRecord(path, record), std::nullopt);
    const AcsReadResult file = ReadAcsFile(path);
    ASSERT_TRUE(file.ok());
    ASSERT_EQ(file.records.size(), 2u);
    EXPECT_EQ(file.records[0].Palette, 4);
    EXPECT_EQ(file.records[1].Palette, 9);

    WriteBytes(path, {1, 2, 3});
    EXPECT_EQ(AppendAcsRecord(path, record), path + ": " + kNotValidAcsFile);
    EXPECT_EQ(fs::file_size(path), 3u);
}

} // namespace
