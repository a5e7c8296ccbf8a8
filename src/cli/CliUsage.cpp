#include "cli/CliCommands.h"

std::string CliUsage() {
    return std::string("Usage: tessellon-cli COMMAND [OPTIONS]\n"
                       "\n"
                       "Converts pictures into 32 x 32 design patterns in the game's 16 palettes, reads and\n"
                       "writes ACS collection files, and builds community upload links.\n"
                       "\n") +
           kConvertUsage + "\n" + kAcsUsage + "\n" + kLinkUsage + "\n" + kSheetUsage + "\n" + kExportUsage +
           "\n"
           "  tessellon-cli --help   shows this text\n"
           "\n"
           "Exit status: 0 done, 1 the input could not be read, 2 bad arguments.\n";
}
