/*
 * Lets commands treat "-" like a file: standard input is copied once into a temporary file that
 * can be opened by path, and std::cout is given a buffer that remembers its first write error.
 * Both keep their state in function-local statics, the path of the copy and a pointer to the
 * buffer. KeepStandardOutputFailures must run before anything is printed, and CloseStandardOutput
 * after the last print, because it detaches the buffer and closes the descriptor.
 */
#include "cli/StandardStreams.h"

#include "cli/CliErrors.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <streambuf>
#include <unistd.h>

namespace {

// The copy of standard input: an unnamed file that lives as long as the process.
std::string& StandardInputCopy() {
    // Empty until the copy has been made, which is how the callers tell.
    static std::string path;
    return path;
}

std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// Copies all of standard input into a new unnamed file; its descriptor, or -1 with errno set.
int CopyStandardInput() {
    // mkostemp replaces the six X's in place, so the name must be a writable string. It is
    // unlinked at once: the open descriptor alone keeps the data, and nothing is left behind when
    // the process ends.
    std::string name = TemporaryFolder() + "/tessellon-stdin-XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    ::unlink(name.c_str());
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0) {
            return fd;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write may take less than asked: of 65536 bytes read, 40000 may go out first and 25536
        // on the next turn. An interrupted write leaves `done` alone and is tried again.
        ssize_t done = 0;
        while (n > 0 && done < n) {
            const ssize_t written = ::write(fd, buffer + done, static_cast<std::size_t>(n - done));
            if (written < 0 && errno != EINTR) {
                break;
            }
            done += written > 0 ? written : 0;
        }
        if (n < 0 || done < n) {
            // close may change errno, so the reason of the failed read or write is set aside and
            // put back for the caller.
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
    }
}

// An output buffer on a file descriptor that remembers why its first write failed.
class DescriptorOutput : public std::streambuf {
public:
    explicit DescriptorOutput(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
    int FirstError() const { return error_; }

protected:
    // Called when the buffer is full: draining makes room, then `ch` is stored. An eof `ch` asks
    // only for the drain, and not_eof keeps the success result from looking like a failure.
    int_type overflow(int_type ch) override {
        if (!Drain()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    bool Drain() {
        const char* at = pbase();
        while (at < pptr() && error_ == 0) {
            const ssize_t n = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
            if (n < 0 && errno != EINTR) {
                error_ = errno;
            }
            at += n > 0 ? n : 0;
        }
        // The buffer is emptied even after a failure. From the first error on, the loop above is
        // skipped, so later output is dropped and reported as failed without another write.
        setp(buffer_, buffer_ + sizeof buffer_);
        return error_ == 0;
    }

    int fd_;
    int error_ = 0;
    char buffer_[1 << 16];
};

DescriptorOutput*& StandardOutput() {
    static DescriptorOutput* output = nullptr;
    return output;
}

} // namespace

std::optional<std::string> ReadablePath(const std::string& path, std::ostream& err) {
    if (path != kStandardStream) {
        return path;
    }
    std::string& copy = StandardInputCopy();
    if (copy.empty()) {
        const int fd = CopyStandardInput();
        if (fd < 0) {
            ReportFileError(err, kStandardStream, std::strerror(errno));
            return std::nullopt;
        }
        // Opening this path gives a new file offset at 0, so each reader starts at the beginning
        // although `fd` itself stands at the end.
        copy = "/proc/self/fd/" + std::to_string(fd);
    }
    return copy;
}

std::string ShownFileName(const std::string& path) {
    const std::string& copy = StandardInputCopy();
    // Without the check for empty, an empty path would match the copy not yet made and be shown as
    // "-".
    return !copy.empty() && path == copy ? kStandardStream : path;
}

void KeepStandardOutputFailures() {
    static DescriptorOutput output(STDOUT_FILENO);
    StandardOutput() = &output;
    std::cout.rdbuf(&output);
}

std::optional<std::string> CloseStandardOutput() {
    // The flush must come before the buffer is detached, or the last bytes would never reach the
    // descriptor.
    std::cout.flush();
    std::cout.rdbuf(nullptr); // the buffer is gone before the stream is, at exit
    std::fflush(stdout);      // anything printed through stdio, too
    int reason = StandardOutput() != nullptr ? StandardOutput()->FirstError() : 0;
    if (reason == 0 && std::ferror(stdout) != 0) {
        // ferror tells that a write failed but not why, so a general input/output error stands in.
        reason = EIO;
    }
    // Closing can itself report a late write error. EBADF is passed over: the descriptor was not
    // open, and no earlier write had failed.
    if (::close(STDOUT_FILENO) != 0 && reason == 0 && errno != EBADF) {
        reason = errno;
    }
    if (reason == 0) {
        return std::nullopt;
    }
    return std::strerror(reason);
}
