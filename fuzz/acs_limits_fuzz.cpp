// Collections at the record-count limits, read by the program's reader: the input's first record
// repeated 32760 + (last byte mod 16) times, then the bytes between them (up to a record's worth)
// as a trailing fragment. Inputs of a few hundred bytes reach files of 17 MB this way.
#include "AcsFuzzFiles.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kAcsRecordBytes + 1) {
        return 0;
    }
    const std::size_t copies = 32760 + data[size - 1] % 16;
    const std::size_t fragment = std::min(size - 1 - kAcsRecordBytes, kAcsRecordBytes - 1);
    std::vector<std::uint8_t> file;
    file.reserve(copies * kAcsRecordBytes + fragment);
    for (std::size_t i = 0; i < copies; ++i) {
        file.insert(file.end(), data, data + kAcsRecordBytes);
    }
    file.insert(file.end(), data + kAcsRecordBytes, data + kAcsRecordBytes + fragment);
    // Past 32768 records no file is taken, whatever its records hold: ReadAndCompare checks it.
    ReadAndCompare(file);
    return 0;
}
