#pragma once
// ACS files: the records of a collection back to back, 530 bytes each, no header. A record is the
// name (16 Windows-1252 bytes), the palette (signed 16-bit, little-endian) and the 512-byte bitmap.

#include "types/PatternRecord.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

constexpr std::size_t kAcsRecordBytes = 530;
inline constexpr const char* kNotValidAcsFile = "Not a valid ACS file.";

enum class AcsFault {
    None,
    CannotOpen, // the file could not be opened or read (`error` says why)
    NotRegular, // a folder, a pipe, a device: never read
    BadLength,  // its length gives no records, or more than the collection can hold
    CutShort,   // the last record counted runs past the end of the file
    BadPalette, // a palette outside 1..16
    BadBitmap,  // a bitmap nibble of 0
};

struct AcsReadResult {
    std::vector<PatternRecord> records; // every record, in file order; empty on a fault
    AcsFault fault = AcsFault::None;
    std::size_t faultRecord = 0; // 0-based record of a palette, bitmap or cut-short fault
    bool opened = false;         // the file itself could be opened
    int error = 0;               // the system's error number of a CannotOpen fault
    bool folder = false;         // a NotRegular fault's file is a folder

    bool ok() const { return fault == AcsFault::None; }
};

// How many records a file of `length` bytes holds: length / 530 - 1 taken to the nearest integer,
// halves to even, plus one. A fragment of under half a record is ignored, one over half counts as a
// record (and is then cut short). Nothing when that gives no records or more than 32768.
std::optional<std::size_t> AcsRecordCount(std::uint64_t length);

// The record at the start of `bytes` (at least 530 of them), and whether it is one the system
// writes: palette 1..16, every nibble 1..15.
PatternRecord DecodeAcsRecord(const std::uint8_t* bytes);
AcsFault ValidateAcsRecord(const PatternRecord& record);

// A whole file's bytes read and validated; the first record that fails rejects the file.
AcsReadResult ParseAcs(std::span<const std::uint8_t> bytes);

// Reads and validates the whole file at `path` (UTF-8). Never changes anything, never waits: only
// a regular file is read.
AcsReadResult ReadAcsFile(const std::string& path);

// What was wrong with a file that failed to read: the system's reason when it could not be read,
// else "Not a valid ACS file.".
std::string AcsReadFailureText(const AcsReadResult& result);

// The whole report of a failed read of the file at `path`: "PATH is a folder." or "PATH is not a
// regular file." as for a picture, else "PATH: " and AcsReadFailureText.
std::string AcsReadFailureLine(const std::string& path, const AcsReadResult& result);

// The file's bytes for these records, in order.
std::vector<std::uint8_t> SerializeAcs(std::span<const PatternRecord> records);

// Replaces the file at `path` with the records (see ReplaceFileContents): the old file survives any
// failure, and a read-only one is refused. The write holds the file's update lock, so it never falls
// between another writer's read and rename. Empty on success, else why it failed.
std::optional<std::string> WriteAcsFile(const std::string& path, std::span<const PatternRecord> records);

// Appends `record` to the ACS file at `path`, creating it when missing, holding the file's update
// lock from the read to the rename: writers started together all keep their records. Empty on
// success, else the complaint, which names the file.
std::optional<std::string> AppendAcsRecord(const std::string& path, const PatternRecord& record);

// The same for several records, all of them or none: when the file has no room for every one it is
// left as it is, and the complaint, after the file's name, is noRoom(the records still free).
std::optional<std::string> AppendAcsRecords(const std::string& path, std::span<const PatternRecord> added,
                                            const std::function<std::string(int freeRecords)>& noRoom);

// The message a failed save shows: the file and the reason.
std::string AcsSaveFailureMessage(const std::string& path, const std::string& reason);
