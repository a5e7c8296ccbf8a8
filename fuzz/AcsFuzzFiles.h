#pragma once
// What the ACS fuzz targets share: bytes become a file that the program's own reader opens by its
// path (memory-backed, so nothing touches the disk), and the reader's answer is checked.

#include "FuzzRequire.h"
#include "collection/AcsFile.h"

#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

inline AcsReadResult ReadAsFile(const std::vector<std::uint8_t>& bytes) {
    const int fd = memfd_create("acs", MFD_CLOEXEC);
    Require(fd >= 0);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        Require(n > 0);
        done += static_cast<std::size_t>(n);
    }
    AcsReadResult result = ReadAcsFile("/proc/self/fd/" + std::to_string(fd));
    close(fd);
    return result;
}

// The reader's answer for `bytes` is the in-memory parser's, and a rejected file keeps nothing.
inline AcsReadResult ReadAndCompare(const std::vector<std::uint8_t>& bytes) {
    AcsReadResult read = ReadAsFile(bytes);
    const AcsReadResult parsed = ParseAcs(bytes);
    Require(read.fault == parsed.fault && read.faultRecord == parsed.faultRecord &&
            read.records == parsed.records);
    if (!read.ok()) {
        Require(read.records.empty() && AcsReadFailureText(read) == kNotValidAcsFile);
        return read;
    }
    const std::optional<std::size_t> count = AcsRecordCount(bytes.size());
    Require(count && *count <= static_cast<std::size_t>(kMaxAcsEntries) && read.records.size() == *count);
    return read;
}
