/*
 * Loads the ticks on construction and writes the whole memory on Save; changes made through
 * Memory() reach the file only when Save is called.
 */
#include "design/TickMemoryFile.h"

#include "collection/FileReplacement.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

TickMemoryFile::TickMemoryFile(std::string path) : path_(std::move(path)) {
    std::ifstream in(path_, std::ios::binary);
    if (in) {
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        memory_ = TickMemory::FromText(text);
    }
}

std::optional<std::string> TickMemoryFile::Save() const {
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    std::error_code error;
    // A bare file name has no folder to make. With an error code a failure here does not throw;
    // the write below gives the result.
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
    }
    const std::string text = memory_.ToText();
    return ReplaceFileContents(path_,
                               std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
