/*
 * Puts together the help text and finds the part of it a user asks for. `help COMMAND` and
 * `COMMAND --help` both end in CommandHelp, which looks the command up in kCommandUsages and, for
 * a second word, has SubcommandUsage cut the matching lines out of that command's text. The
 * cutting goes by layout alone, so a synopsis line must begin exactly with kSynopsisStart. A
 * command that is not found gives nothing, which RunHelpCommand turns into status 2.
 */
#include "cli/CliCommands.h"

#include "cli/CliErrors.h"

#include <sstream>

namespace {

struct CommandUsage {
    const char* name;
    // A reference to the pointer, so the text is looked up when help is asked for and not while
    // the table is being set up.
    const char* const& usage;
};

// The commands `help COMMAND` knows, with their lines of the usage text.
const CommandUsage kCommandUsages[] = {
    {"convert", kConvertUsage}, {"acs", kAcsUsage},       {"link", kLinkUsage},
    {"sheet", kSheetUsage},     {"export", kExportUsage}, {"mural", kMuralUsage},
};

constexpr const char* kSynopsisStart = "  tessellon-cli ";

// The lines of `usage` about one subcommand ("acs add"): from its first synopsis line up to the
// synopsis of another. Empty when `usage` has none.
std::string SubcommandUsage(const std::string& usage, const std::string& subcommand) {
    // The closing space ends the word, so "acs add" cannot match a longer name that merely begins
    // with "add".
    const std::string own = kSynopsisStart + subcommand + " ";
    std::istringstream lines(usage);
    std::string line;
    std::string section;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (line.starts_with(kSynopsisStart)) {
            // The added space lets a synopsis with nothing after its name match too. Other lines
            // leave `inside` as it was, so a description stays with the synopsis above it.
            inside = (line + " ").starts_with(own);
        }
        if (inside) {
            section += line + "\n";
        }
    }
    return section;
}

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
           "                                 (also COMMAND --help; \"acs add\" for one of acs's)\n"
           "  tessellon-cli --version        shows the version (also -V)\n"
           "\n"
           "Options take their value as the next argument or after \"=\" (--fit=stretch); \"--\" ends\n"
           "the options, so that a file name may start with \"-\"; a file \"-\" is standard input, and\n"
           "-o - writes to standard output.\n"
           "\n"
           "Exit status: 0 done, 1 the input could not be read or the output not written, 2 bad\n"
           "arguments.\n";
}

std::optional<std::string> CommandHelp(const std::string& command) {
    const std::size_t space = command.find(' ');
    // Without a space this is the whole command, since a length of npos means the rest.
    const std::string first = command.substr(0, space);
    for (const CommandUsage& known : kCommandUsages) {
        if (first != known.name) {
            continue;
        }
        if (space == std::string::npos) {
            return std::string("Usage:\n") + known.usage;
        }
        const std::string section = SubcommandUsage(known.usage, command);
        if (!section.empty()) {
            return "Usage:\n" + section;
        }
    }
    return std::nullopt;
}

int RunHelpCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        out << CliUsage();
        return 0;
    }
    // `help acs add` and `help "acs add"` alike.
    std::string command;
    for (const std::string& word : args) {
        command += (command.empty() ? "" : " ") + word;
    }
    if (const std::optional<std::string> help = CommandHelp(command)) {
        out << *help;
        return 0;
    }
    return ReportBadCommandLine(err, "help: no command '" + command + "'");
}

std::optional<std::string> HelpAskedFor(const CliArgs& args) {
    if (args.empty()) {
        return std::nullopt;
    }
    bool asked = false;
    // Starts after the command's name and stops at "--", past which "--help" is a file name.
    for (std::size_t i = 1; i < args.size() && args[i] != "--"; ++i) {
        asked = asked || args[i] == "--help" || args[i] == "-h";
    }
    if (!asked) {
        return std::nullopt;
    }
    // For `convert a.png --help` the second word is no subcommand, so this lookup finds nothing
    // and the whole command's lines are shown instead.
    if (args.size() > 1 && !args[1].starts_with("-")) {
        if (std::optional<std::string> sub = CommandHelp(args[0] + " " + args[1])) {
            return sub;
        }
    }
    return CommandHelp(args[0]);
}

int ReportBadCommandLine(std::ostream& err, const std::string& why) {
    ReportError(err, why);
    err << HelpHint({});
    return 2;
}
