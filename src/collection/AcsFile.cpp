#include "collection/AcsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kNameOffset = 0;
constexpr std::size_t kPaletteOffset = 16;
constexpr std::size_t kBitmapOffset = 18;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

AcsReadResult Failure(AcsFault fault, std::size_t record = 0, bool opened = true) {
    AcsReadResult result;
    result.fault = fault;
    result.faultRecord = record;
    result.opened = opened;
    return result;
}

// The records of `count` in `bytes`, in order, stopping at the first that fails.
AcsReadResult DecodeRecords(std::span<const std::uint8_t> bytes, std::size_t count) {
    AcsReadResult result;
    result.opened = true;
    result.records.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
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

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// The file a save replaces: a link is followed so that the link itself stays.
fs::path SaveTarget(const std::string& path) {
    fs::path target(path);
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::canonical(target, ec);
        if (!ec) {
            return resolved;
        }
    }
    return target;
}

// A new, empty file beside `target` that no one else uses.
File CreateTemporaryBeside(const fs::path& target, fs::path& temporary, int& error) {
    std::random_device device;
    std::mt19937 engine(device());
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(engine()));
        temporary = target;
        temporary += suffix;
        errno = 0;
        // "x": fails rather than reuse a file that happens to exist.
        File file(std::fopen(temporary.c_str(), "wbx"));
        if (file) {
            return file;
        }
        error = errno;
        if (error != EEXIST) {
            break;
        }
    }
    return nullptr;
}

} // namespace

std::optional<std::size_t> AcsRecordCount(std::uint64_t length) {
    const std::uint64_t whole = length / kAcsRecordBytes;
    const std::uint64_t fragment = length % kAcsRecordBytes;
    constexpr std::uint64_t kHalf = kAcsRecordBytes / 2;
    // Exact integer form of rounding length / 530 - 1 with halves to the even neighbour.
    const bool fragmentCounts = fragment > kHalf || (fragment == kHalf && whole % 2 == 0);
    const std::uint64_t count = whole + (fragmentCounts ? 1 : 0);
    if (count < 1 || count > static_cast<std::uint64_t>(kMaxAcsEntries)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(count);
}

PatternRecord DecodeAcsRecord(const std::uint8_t* bytes) {
    PatternRecord record;
    std::memcpy(record.Name.data(), bytes + kNameOffset, record.Name.size());
    const auto palette = static_cast<std::uint16_t>(bytes[kPaletteOffset] | (bytes[kPaletteOffset + 1] << 8));
    record.Palette = static_cast<std::int16_t>(palette);
    std::memcpy(record.Bitmap.data(), bytes + kBitmapOffset, record.Bitmap.size());
    return record;
}

AcsFault ValidateAcsRecord(const PatternRecord& record) {
    if (record.Palette < 1 || record.Palette > 16) {
        return AcsFault::BadPalette;
    }
    // Without branches, so that the loop over a full file's 16 million bytes vectorises.
    unsigned nibbleZero = 0;
    for (const std::uint8_t b : record.Bitmap) {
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
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return Failure(AcsFault::CannotOpen, 0, false);
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0) {
        return Failure(AcsFault::CannotOpen);
    }
    const long length = std::ftell(file.get());
    if (length < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        return Failure(AcsFault::CannotOpen);
    }
    const std::optional<std::size_t> count = AcsRecordCount(static_cast<std::uint64_t>(length));
    if (!count) {
        return Failure(AcsFault::BadLength);
    }
    // Only the records counted are read; a shorter fragment after them is ignored.
    std::vector<std::uint8_t> bytes(*count * kAcsRecordBytes);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (got < bytes.size() && std::ferror(file.get())) {
        return Failure(AcsFault::CannotOpen);
    }
    bytes.resize(got);
    return DecodeRecords(bytes, *count);
}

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

std::optional<std::string> WriteAcsFile(const std::string& path, std::span<const PatternRecord> records) {
    const fs::path target = SaveTarget(path);
    fs::path temporary;
    int error = 0;
    File file = CreateTemporaryBeside(target, temporary, error);
    if (!file) {
        return ErrnoText(error);
    }
    const std::vector<std::uint8_t> bytes = SerializeAcs(records);
    errno = 0;
    // An empty collection leaves an empty file (and fwrite must not see a null buffer).
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    const int writeError = errno;
    errno = 0;
    const bool closed = std::fclose(file.release()) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        error = !written ? writeError : closeError;
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return ErrnoText(error != 0 ? error : EIO);
    }
    // The replaced file's permissions carry over to the new one.
    std::error_code statusError;
    const fs::file_status old = fs::status(target, statusError);
    if (!statusError && fs::is_regular_file(old)) {
        std::error_code ignored;
        fs::permissions(temporary, old.permissions(), ignored);
    }
    std::error_code renameError;
    fs::rename(temporary, target, renameError);
    if (renameError) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return renameError.message();
    }
    return std::nullopt;
}

std::string AcsSaveFailureMessage(const std::string& path, const std::string& reason) {
    return "Could not save \"" + path + "\": " + reason + ".";
}
