#include "collection/FileUpdateLock.h"

#include "collection/FileReplacement.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string LockFileBeside(const std::string& target) {
    const fs::path path(target);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    return (folder / ("." + path.filename().string() + ".lock")).string();
}

// Waits for the exclusive lock on `fd` until `deadline`; false when another holder keeps it.
bool LockBy(int fd, Clock::time_point deadline) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return true; // a file system without locks: nothing to wait for
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool Exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

} // namespace

std::optional<FileUpdateLock> FileUpdateLock::Take(const std::string& path,
                                                   std::chrono::milliseconds patience, std::string& error) {
    const std::string target = ReplacedFilePath(path);
    const std::string beside = LockFileBeside(target);
    const Clock::time_point deadline = Clock::now() + patience;
    FileUpdateLock lock;
    for (;;) {
        struct stat status {};
        const bool exists = ::stat(target.c_str(), &status) == 0;
        if (exists && !S_ISREG(status.st_mode)) {
            return lock; // never read or written as a collection
        }
        const std::string& locked = exists ? target : beside;
        const int fd = exists ? ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                              : ::open(beside.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (exists && errno == ENOENT) {
                continue; // removed since: lock beside it
            }
            return lock;
        }
        auto held = std::make_unique<FileDescriptor>(fd);
        if (!LockBy(fd, deadline)) {
            error = kFileBusy;
            return std::nullopt;
        }
        // The previous holder may have renamed a new file over the one locked, or created it.
        if (NameLeadsTo(fd, locked) && (exists || !Exists(target))) {
            lock.fd_ = std::move(held);
            lock.lockFile_ = exists ? std::string() : beside;
            return lock;
        }
    }
}

FileUpdateLock::~FileUpdateLock() {
    // Removed while still held: a writer waiting on it finds its name gone and locks anew.
    if (Held() && !lockFile_.empty()) {
        ::unlink(lockFile_.c_str());
    }
}
