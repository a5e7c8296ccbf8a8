#include "cli/CliCommands.h"

#include "cli/CliErrors.h"

namespace {

struct CommandUsage {
    const char* name;
    const char* const& usage;
};

// The commands `help COMMAND` knows, with their lines of the usage text.
const CommandUsage kCommandUsages[] = {
    {"convert", kConvertUsage}, {"acs", kAcsUsage},       {"link", kLinkUsage},
    {"sheet", kSheetUsage},     {"export", kExportUsage}, {"mural", kMuralUsage},
};

} // namespace

std::string CliUsage() {
    return std::string("Usage: tessellon-cli COMMAND [OPTIONS]\n"
                       "\n"
                       "Converts pictures into 32 x 32 design patterns in the game's 16 palettes, reads and\n"
                       "writes ACS collection files, and builds community upload links.\n"
                       "\n") +
           kConvertUsage + "\n" + kAcsUsage + "\n" + kLinkUsage + "\n" + kSheetUsage + "\n" + kExportUsage +
           "\n" + kMuralUsage +
           "\n"
           "  tessellon-cli help [COMMAND]   shows this text (also --help), or only COMMAND's lines\n"
           "  tessellon-cli --version        shows the version\n"
           "\n"
           "Exit status: 0 done, 1 the input could not be read, 2 bad arguments.\n";
}

int RunHelpCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        out << CliUsage();
        return 0;
    }
    if (args.size() == 1) {
        for (const CommandUsage& command : kCommandUsages) {
            if (args[0] == command.name) {
                out << "Usage:\n" << command.usage;
                return 0;
            }
        }
    }
    const std::string why = args.size() == 1 ? "no command '" + args[0] + "'" : "help takes one COMMAND";
    return ReportBadCommandLine(err, "help: " + why);
}

int ReportBadCommandLine(std::ostream& err, const std::string& why) {
    ReportError(err, why);
    err << "\n" << CliUsage();
    return 2;
}
