#pragma once
// The copy-along ticks in their small file beside the program's settings: read once when the
// program starts, written whole after each change.

#include "design/TickMemory.h"

#include <optional>
#include <string>

class TickMemoryFile {
public:
    // Reads the file at `path` (UTF-8); a file missing or unreadable gives an empty memory.
    explicit TickMemoryFile(std::string path);

    TickMemory& Memory() { return memory_; }
    // Writes the memory, making the file's folder when missing. Empty on success, else why not.
    std::optional<std::string> Save() const;

private:
    std::string path_;
    TickMemory memory_;
};
