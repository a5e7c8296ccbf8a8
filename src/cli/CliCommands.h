#pragma once
// The subcommands of tessellon-cli. Each takes the arguments after its name, writes its result to
// `out` and its complaints to `err`, and returns the exit status: 0 done, 1 failed, 2 bad arguments.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

using CliArgs = std::vector<std::string>;

int RunConvertCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int RunAcsCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int RunLinkCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int RunSheetCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int RunExportCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int RunMuralCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
// `sheet`, `export` and `mural --sheet` with the GUI application their drawing needs; args[0] is the
// command's name.
int RunDrawingProgram(int argc, char* argv[], const CliArgs& args, std::ostream& out, std::ostream& err);

// Each subcommand's lines of the usage text.
extern const char* const kConvertUsage;
extern const char* const kAcsUsage;
extern const char* const kLinkUsage;
extern const char* const kSheetUsage;
extern const char* const kExportUsage;
extern const char* const kMuralUsage;

// The locale whose paper a sheet takes: LC_ALL over LC_PAPER over LANG, as the C library reads them.
std::string PaperLocale();

// The whole usage text, for --help.
std::string CliUsage();

// "Usage:" and the lines of one command ("convert") or subcommand ("acs add"); nothing for a
// command there is none of. A command's usage text (kConvertUsage...) joins the table in
// CliUsage.cpp, and then `help COMMAND` and `COMMAND --help` show it.
std::optional<std::string> CommandHelp(const std::string& command);

// "tessellon-cli: WHY" and "Try 'tessellon-cli help'."; returns 2, the status of bad arguments.
int ReportBadCommandLine(std::ostream& err, const std::string& why);

// `help [COMMAND]`: the whole usage text, or that command's lines (`help acs add` or `help "acs add"`).
int RunHelpCommand(const CliArgs& args, std::ostream& out, std::ostream& err);

// The help that `COMMAND ... --help` (or -h, before any "--") asks for: the command and, when the
// next word is one of its subcommands, that one ("acs add"). Nothing when no help is asked for.
std::optional<std::string> HelpAskedFor(const CliArgs& args);
