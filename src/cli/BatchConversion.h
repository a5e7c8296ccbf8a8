#pragma once
// Several pictures converted at once, one worker thread per core, each exactly as `convert` takes
// it in alone; the results come back in the order the pictures were given.

#include "cli/ConvertCommand.h"
#include "types/PatternTable.h"

#include <optional>
#include <string>
#include <vector>

struct BatchPattern {
    std::optional<PatternTable> pattern; // palette P's result; nothing when the picture failed
    std::string failure;                 // when it did, the lines a single add puts on stderr
};

// Palette `palette`'s pattern of each picture file in `paths` (standard input already copied to a
// file), converted with `options` on up to `threads` workers (0: one per core). Needs a
// QCoreApplication, as ConvertPicture does.
std::vector<BatchPattern> ConvertPictures(const std::vector<std::string>& paths,
                                          const ConvertOptions& options, int palette, unsigned threads = 0);
