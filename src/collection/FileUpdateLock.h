#pragma once
// An exclusive lock held by whoever reads a file to write it anew, from the read to the rename, so
// that two writers of one file take turns and neither loses what the other wrote.
//
// The lock is an flock on the file itself, or, while the file does not exist yet, on ".NAME.lock"
// beside it. Since a save renames a new file over the old one, a lock is only taken once the name
// still leads to the file that was locked; a writer that finds it replaced locks again.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "collection/FileDescriptor.h"

// How long a writer waits for another one to finish before it gives up.
inline constexpr std::chrono::milliseconds kFileLockPatience{10000};

inline constexpr const char* kFileBusy = "another program is still writing this file; nothing was changed";

class FileUpdateLock {
public:
    // Locks the file at `path` (UTF-8; a symbolic link is followed), waiting up to `patience`.
    // Nothing, with `error` set to kFileBusy, when another writer still holds it then. A file that
    // cannot be opened or a lock file that cannot be made gives an empty lock: the write that
    // follows then fails with its own reason.
    static std::optional<FileUpdateLock> Take(const std::string& path, std::chrono::milliseconds patience,
                                              std::string& error);

    FileUpdateLock(FileUpdateLock&&) noexcept = default;
    FileUpdateLock& operator=(FileUpdateLock&&) noexcept = default;
    ~FileUpdateLock();

    // Whether a lock is held (false for the empty lock above).
    bool Held() const { return fd_ && fd_->get() >= 0; }

private:
    FileUpdateLock() = default;
    // Owned through a pointer so that the lock can move.
    std::unique_ptr<FileDescriptor> fd_;
    std::string lockFile_; // the lock file beside a file that did not exist, removed at the end
};
