/*
 * Carries a save through a fixed order of steps: resolve the target and refuse unsuitable ones,
 * clear stale temporaries, create and lock a new one, copy ownership and mode, write and sync,
 * name it if it has no name, rename, sync the folder. The lock on the temporary is what tells a
 * running save from a dead one, so its descriptor stays open until ReplaceFileContents returns.
 * The helpers report failures as errno values, which ReplaceFileContents turns into text.
 */
#include "collection/FileReplacement.h"

#include "collection/FileDescriptor.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Reason(int error) {
    // An error of 0 would read as success, so EIO takes its place.
    return std::strerror(error != 0 ? error : EIO);
}

fs::path FolderOf(const fs::path& target) {
    // A bare file name has no parent path; "." gives the later open and opendir calls a usable
    // folder.
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

bool Writable(const struct stat& status, const fs::path& target) {
    // A file marked read-only for everyone stays so even for the administrator.
    constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    return (status.st_mode & kAnyWrite) != 0 && ::access(target.c_str(), W_OK) == 0;
}

// Temporaries of an earlier save of the same file that nobody holds any more: their save was killed.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!name.starts_with(prefix)) {
            continue;
        }
        const fs::path stale = folder / name;
        // O_NONBLOCK keeps the open from hanging on a FIFO with a matching name, and O_NOFOLLOW
        // refuses a symbolic link.
        const FileDescriptor fd(::open(stale.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status {};
        // The non-blocking lock fails while another save holds the file, so a temporary locked by
        // a running save is left alone.
        if (fd.get() >= 0 && ::fstat(fd.get(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlink(stale.c_str());
        }
    }
    ::closedir(dir);
}

std::string RandomName(const std::string& prefix, std::mt19937& engine) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(engine()));
    return prefix + suffix;
}

// A new named temporary, locked. -1 with `error` set when none can be made.
int CreateNamedTemporary(const fs::path& folder, const std::string& prefix, std::mt19937& engine,
                         fs::path& named, int& error) {
    for (int attempt = 0; attempt < 32; ++attempt) {
        named = folder / RandomName(prefix, engine);
        // O_EXCL fails with EEXIST when the name is taken, so an existing file is never opened
        // here; the loop then tries another random name.
        const int fd = ::open(named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = errno;
            if (error == EEXIST) {
                continue;
            }
            return -1;
        }
        // Another save's clean-up may have taken it between its creation and the lock.
        if (::flock(fd, LOCK_EX) == 0 && NameLeadsTo(fd, named.string())) {
            return fd;
        }
        ::close(fd);
    }
    error = EEXIST;
    return -1;
}

// Gives the unnamed file `fd` a fresh name in `folder`.
bool LinkIn(int fd, const fs::path& folder, const std::string& prefix, std::mt19937& engine, fs::path& named,
            int& error) {
    // This path is itself a symbolic link to the open file, so linkat needs AT_SYMLINK_FOLLOW to
    // link the file and not the link.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 32; ++attempt) {
        named = folder / RandomName(prefix, engine);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        error = errno;
        // ENOENT can mean that /proc is not mounted, so the descriptor is linked directly. If that
        // fails too, the caller still gets the ENOENT of the first try.
        if (error == ENOENT && ::linkat(fd, "", AT_FDCWD, named.c_str(), AT_EMPTY_PATH) == 0) {
            return true;
        }
        if (error != EEXIST) {
            return false;
        }
    }
    return false;
}

int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked: if 4096 of 10000 are accepted, the next call
        // starts at offset 4096 with 5904 left.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    // Synced before the caller renames, so that after a crash the target's name does not lead to
    // contents that never reached the disk.
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Makes the rename itself durable. The new contents are already in place by then, so a failure
// here is not reported.
void SyncFolder(const fs::path& folder) {
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
}

} // namespace

std::string ReplacedFilePath(const std::string& path) {
    const fs::path target(path);
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::canonical(target, ec);
        if (!ec) {
            return resolved.string();
        }
    }
    return path;
}

bool NameLeadsTo(int fd, const std::string& path) {
    struct stat open {};
    struct stat named {};
    // Device and inode together identify a file; one renamed over the path has another inode and
    // fails the comparison.
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

std::string SaveTemporaryPrefix(const std::string& fileName) {
    return "." + fileName + ".save-";
}

std::optional<std::string> ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes) {
    const fs::path target = ReplacedFilePath(path);
    const fs::path folder = FolderOf(target);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // ENOENT passes, as the file may simply be new. A missing folder gives it too, and is reported
    // when no temporary can be made there.
    if (!exists && errno != ENOENT) {
        return Reason(errno);
    }
    if (exists && S_ISDIR(old.st_mode)) {
        return Reason(EISDIR);
    }
    if (exists && !S_ISREG(old.st_mode)) {
        return "it is not a regular file";
    }
    if (exists && !Writable(old, target)) {
        return "the file is read-only";
    }

    const std::string prefix = SaveTemporaryPrefix(target.filename().string());
    RemoveStaleTemporaries(folder, prefix);
    std::random_device device;
    std::mt19937 engine(device());

    fs::path named; // the temporary's name once it has one
    int error = 0;
    // The umask narrows 0666, and a new file keeps the result; a replaced file gets its old mode
    // further down.
    FileDescriptor fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (fd.get() >= 0) {
        ::flock(fd.get(), LOCK_EX); // held through the name it gets
    } else {
        error = errno;
        // File systems without unnamed files: a named one, which the next save removes if this dies.
        if (error == EOPNOTSUPP || error == EISDIR || error == EINVAL) {
            fd.Reset(CreateNamedTemporary(folder, prefix, engine, named, error));
        }
    }
    if (fd.get() < 0) {
        if (error == ENOENT) {
            return Reason(error);
        }
        return "no temporary file can be made in its folder (" + Reason(error) + ")" +
               (exists ? "; the file is unchanged" : "");
    }
    const auto fail = [&](int why) -> std::optional<std::string> {
        // An unnamed file disappears when its descriptor closes, but a named one has to be
        // unlinked.
        if (!named.empty()) {
            ::unlink(named.c_str());
        }
        return Reason(why);
    };

    // Ownership comes before the mode because fchown can clear the set-user-ID and set-group-ID
    // bits, which fchmod then puts back. The mask drops the file type: 0100644 becomes 0644.
    if (exists) {
        // The owner only where allowed (as the administrator); the group where the user is in it.
        if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0 &&
            ::fchown(fd.get(), static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Neither: the new file keeps the user's own group.
        }
        ::fchmod(fd.get(), old.st_mode & 07777);
    }
    if (const int writeError = WriteAll(fd.get(), bytes); writeError != 0) {
        return fail(writeError);
    }
    // An unnamed file gets its name only after the sync, so a save killed while writing leaves no
    // entry in the folder.
    if (named.empty() && !LinkIn(fd.get(), folder, prefix, engine, named, error)) {
        return fail(error);
    }
    // A rename within one file system swaps the name in a single step, which is why the temporary
    // is made in the target's own folder.
    if (::rename(named.c_str(), target.c_str()) != 0) {
        return fail(errno);
    }
    SyncFolder(folder);
    return std::nullopt;
}
