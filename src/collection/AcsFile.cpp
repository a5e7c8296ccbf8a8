/*
 * Converts between PatternRecord values and the 530-byte records of ACS files, and reads, replaces
 * and extends such files. ReadAcsFile and ParseAcs both work out the record count from the length
 * and hand the bytes to DecodeRecords, which decodes and validates record by record. Writing goes
 * through SerializeAcs and ReplaceFileContents while a FileUpdateLock is held. Reads report an
 * AcsFault in their result; writes return a complaint, or nothing on success.
 */
#include "collection/AcsFile.h"

#include "collection/CollectionOperations.h"
#include "collection/FileDescriptor.h"
#include "collection/FileReplacement.h"
#include "collection/FileUpdateLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The fields fill the record without gaps: name in bytes 0..15, palette in 16..17, bitmap in
// 18..529. Decoding and serializing share these offsets, which keeps the two in step.
constexpr std::size_t kNameOffset = 0;
constexpr std::size_t kPaletteOffset = 16;
constexpr std::size_t kBitmapOffset = 18;

// Builds a fresh result, so a fault never comes with records decoded before it.
AcsReadResult Failure(AcsFault fault, std::size_t record = 0, bool opened = true) {
    AcsReadResult result;
    result.fault = fault;
    result.faultRecord = record;
    result.opened = opened;
    return result;
}

AcsReadResult CannotRead(int error, bool opened) {
    AcsReadResult result = Failure(AcsFault::CannotOpen, 0, opened);
    // A CannotOpen result always carries a nonzero error number, so its message never reads as
    // success.
    result.error = error != 0 ? error : EIO;
    return result;
}

// Up to bytes.size() bytes from the start; fewer only at the end of the file. -1 with errno on error.
long long ReadUpTo(int fd, std::span<std::uint8_t> bytes) {
    // One read may return less than asked, so reading goes on until the span is full or the file
    // ends.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

// The records of `count` in `bytes`, in order, stopping at the first that fails.
AcsReadResult DecodeRecords(std::span<const std::uint8_t> bytes, std::size_t count) {
    AcsReadResult result;
    result.opened = true;
    result.records.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        // Catches a last record that was counted but is not all there. 800 bytes count as 2
        // records; record 0 fits, record 1 would need 1060 bytes, so the fault is CutShort at 1.
        if ((k + 1) * kAcsRecordBytes > bytes.size()) {
            return Failure(AcsFault::CutShort, k);
        }
        PatternRecord record = DecodeAcsRecord(bytes.data() + k * kAcsRecordBytes);
        if (const AcsFault fault = ValidateAcsRecord(record); fault != AcsFault::None) {
            return Failure(fault, k);
        }
        result.records.push_back(record);
    }
    return result;
}

} // namespace

std::optional<std::size_t> AcsRecordCount(std::uint64_t length) {
    // A fragment of exactly 265 bytes counts only after an even number of whole records: 265 bytes
    // give 1 record, 795 give 1 and 1325 give 3. With 264 bytes or fewer the count is 0 and
    // nothing is returned.
    const std::uint64_t whole = length / kAcsRecordBytes;
    const std::uint64_t fragment = length % kAcsRecordBytes;
    constexpr std::uint64_t kHalf = kAcsRecordBytes / 2;
    // Exact integer form of rounding length / 530 - 1 with halves to the even neighbour.
    const bool fragmentCounts = fragment > kHalf || (fragment == kHalf && whole % 2 == 0);
    const std::uint64_t count = whole + (fragmentCounts ? 1 : 0);
    // The limit is tested in 64 bits, before the cast, so a huge length cannot wrap into a valid
    // count.
    if (count < 1 || count > static_cast<std::uint64_t>(kMaxAcsEntries)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(count);
}

PatternRecord DecodeAcsRecord(const std::uint8_t* bytes) {
    PatternRecord record;
    std::memcpy(record.Name.data(), bytes + kNameOffset, record.Name.size());
    // Put together byte by byte, so the result does not depend on the machine's byte order. 0A 00
    // gives 10; FF FF gives 65535, which becomes -1 as a signed value and is then refused by
    // ValidateAcsRecord.
    const auto palette = static_cast<std::uint16_t>(bytes[kPaletteOffset] | (bytes[kPaletteOffset + 1] << 8));
    record.Palette = static_cast<std::int16_t>(palette);
    std::memcpy(record.Bitmap.data(), bytes + kBitmapOffset, record.Bitmap.size());
    return record;
}

// The palette is checked first, so a record with both faults reports BadPalette.
AcsFault ValidateAcsRecord(const PatternRecord& record) {
    if (record.Palette < 1 || record.Palette > 16) {
        return AcsFault::BadPalette;
    }
    // Without branches, so that the loop over a full file's 16 million bytes vectorises.
    unsigned nibbleZero = 0;
    for (const std::uint8_t b : record.Bitmap) {
        // Each half of the byte is tested by itself: 0x10 has a zero low half and sets the flag,
        // 0x11 does not. The flag only ever gains bits, so one bad byte anywhere is enough.
        nibbleZero |= static_cast<unsigned>((b & 0x0F) == 0) | static_cast<unsigned>((b & 0xF0) == 0);
    }
    return nibbleZero != 0 ? AcsFault::BadBitmap : AcsFault::None;
}

AcsReadResult ParseAcs(std::span<const std::uint8_t> bytes) {
    const std::optional<std::size_t> count = AcsRecordCount(bytes.size());
    if (!count) {
        return Failure(AcsFault::BadLength);
    }
    return DecodeRecords(bytes, *count);
}

AcsReadResult ReadAcsFile(const std::string& path) {
    // Without blocking: opening a pipe waits for a writer, and only regular files are read at all.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        return CannotRead(errno, false);
    }
    struct stat status {};
    // Asking the open descriptor, not the path, ensures that the type and length belong to the
    // very file that is read, even if the path is replaced meanwhile.
    if (::fstat(file.get(), &status) != 0) {
        return CannotRead(errno, false);
    }
    if (!S_ISREG(status.st_mode)) {
        AcsReadResult refused = Failure(AcsFault::NotRegular, 0, false);
        refused.folder = S_ISDIR(status.st_mode);
        return refused;
    }
    const std::optional<std::size_t> count = AcsRecordCount(static_cast<std::uint64_t>(status.st_size));
    if (!count) {
        return Failure(AcsFault::BadLength);
    }
    // Only the records counted are read; a shorter fragment after them is ignored.
    std::vector<std::uint8_t> bytes(*count * kAcsRecordBytes);
    const long long got = ReadUpTo(file.get(), bytes);
    if (got < 0) {
        return CannotRead(errno, true);
    }
    // Shrinking to what was really read lets DecodeRecords notice a cut-short record, whether the
    // length already showed a fragment or the file shrank after fstat. Growth after fstat is not
    // seen, because the buffer has a fixed size.
    bytes.resize(static_cast<std::size_t>(got));
    return DecodeRecords(bytes, *count);
}

// The inverse of DecodeAcsRecord for each record, without validation: a palette or nibble out of
// range is written as it is and refused on the next read. No records give no bytes, a length that
// reading rejects.
std::vector<std::uint8_t> SerializeAcs(std::span<const PatternRecord> records) {
    std::vector<std::uint8_t> bytes(records.size() * kAcsRecordBytes);
    std::uint8_t* out = bytes.data();
    for (const PatternRecord& record : records) {
        std::memcpy(out + kNameOffset, record.Name.data(), record.Name.size());
        const auto palette = static_cast<std::uint16_t>(record.Palette);
        out[kPaletteOffset] = static_cast<std::uint8_t>(palette & 0xFF);
        out[kPaletteOffset + 1] = static_cast<std::uint8_t>(palette >> 8);
        std::memcpy(out + kBitmapOffset, record.Bitmap.data(), record.Bitmap.size());
        out += kAcsRecordBytes;
    }
    return bytes;
}

// The lock lives until the function returns, so it covers the whole replacement. The reason comes
// back without the path, unlike the complaints of AppendAcsRecords.
std::optional<std::string> WriteAcsFile(const std::string& path, std::span<const PatternRecord> records) {
    std::string busy;
    const std::optional<FileUpdateLock> lock = FileUpdateLock::Take(path, kFileLockPatience, busy);
    if (!lock) {
        return busy;
    }
    return ReplaceFileContents(path, SerializeAcs(records));
}

std::optional<std::string> AppendAcsRecord(const std::string& path, const PatternRecord& record) {
    // With a single record the number of free places can only be too small by being none, so the
    // callback ignores it.
    return AppendAcsRecords(path, std::span(&record, 1), [](int) { return std::string(kCollectionFull); });
}

// Reading, the check for room and the replacement all happen under one lock; if it were released
// in between, another writer's records could be overwritten by this older list.
std::optional<std::string> AppendAcsRecords(const std::string& path, std::span<const PatternRecord> added,
                                            const std::function<std::string(int freeRecords)>& noRoom) {
    std::string busy;
    const std::optional<FileUpdateLock> lock = FileUpdateLock::Take(path, kFileLockPatience, busy);
    if (!lock) {
        return path + ": " + busy;
    }
    std::vector<PatternRecord> records;
    struct stat status {};
    // Only a file that does not exist counts as an empty collection. Other stat failures go on to
    // ReadAcsFile, which supplies the reason, and an existing file that does not read is left
    // untouched.
    if (::stat(path.c_str(), &status) == 0 || errno != ENOENT) {
        AcsReadResult file = ReadAcsFile(path);
        if (!file.ok()) {
            return AcsReadFailureLine(path, file);
        }
        records = std::move(file.records);
    }
    // With 32766 records there are 2 places free: adding 2 succeeds, adding 3 returns noRoom(2)
    // before anything is written.
    const int freeRecords = kMaxAcsEntries - static_cast<int>(records.size());
    if (freeRecords < static_cast<int>(added.size())) {
        return path + ": " + noRoom(freeRecords);
    }
    records.insert(records.end(), added.begin(), added.end());
    if (const auto failure = ReplaceFileContents(path, SerializeAcs(records))) {
        return AcsSaveFailureMessage(path, *failure);
    }
    return std::nullopt;
}

// The closing full stop is added here, so `reason` should come without one.
std::string AcsSaveFailureMessage(const std::string& path, const std::string& reason) {
    return "Could not save \"" + path + "\": " + reason + ".";
}

// Only CannotOpen has a system error to explain; the other faults share one fixed text.
// AcsReadFailureLine handles NotRegular before calling this, as the fixed text would not tell a
// folder from a damaged file.
std::string AcsReadFailureText(const AcsReadResult& result) {
    if (result.fault == AcsFault::CannotOpen) {
        return std::strerror(result.error);
    }
    return kNotValidAcsFile;
}

std::string AcsReadFailureLine(const std::string& path, const AcsReadResult& result) {
    if (result.fault == AcsFault::NotRegular) {
        return path + (result.folder ? " is a folder." : " is not a regular file.");
    }
    return path + ": " + AcsReadFailureText(result);
}
