/*
 * Decides from the arguments whether the program answers with text alone, and which file its
 * window starts with. The list must come without the program's name, since the first entry is read
 * as the user's first argument. AnswerWithoutWindow has to be asked first, as FileToOpen would
 * return "--help" as a file name.
 */
#include "app/ProgramArguments.h"

std::optional<ProgramAnswer> AnswerWithoutWindow(const std::vector<std::string>& args) {
    if (args.empty()) {
        return std::nullopt;
    }
    if (args[0] == "--version" || args[0] == "-V") {
        return ProgramAnswer{std::string("tessellon ") + TESSELLON_VERSION + "\n"};
    }
    if (args[0] == "--help" || args[0] == "-h") {
        return ProgramAnswer{
            "Usage: tessellon [FILE]\n"
            "\n"
            "Opens the Tessellon window, which turns a picture into a 32 x 32 design pattern in\n"
            "each of the game's 16 palettes. FILE, a picture (JPEG, PNG, BMP, GIF, ICO, WebP,\n"
            "TIFF) or an ACS collection file, opens in it as if dropped on the window.\n"
            "\n"
            "  -h, --help      shows this text\n"
            "  -V, --version   shows the version\n"
            "  --              ends the options: a FILE after it may start with \"-\"\n"
            "\n"
            "tessellon-cli does the same work from the command line; see tessellon-cli help.\n"};
    }
    return std::nullopt;
}

std::optional<std::string> FileToOpen(const std::vector<std::string>& args) {
    // A leading "--" moves the file to index 1: "--" then "-a.png" gives "-a.png", and "--" alone
    // gives nothing, as 1 is not below the size of 1. Arguments after the file are ignored.
    const std::size_t at = !args.empty() && args[0] == "--" ? 1 : 0;
    if (at >= args.size()) {
        return std::nullopt;
    }
    return args[at];
}
