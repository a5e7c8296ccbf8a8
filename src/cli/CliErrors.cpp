/*
 * Builds the messages tessellon-cli prints about errors, each helper resting on the one before:
 * ErrorLine adds prefix and newline, ReportError writes that line, and the file and argument
 * reports word their message for ReportError.
 */
#include "cli/CliErrors.h"

#include "cli/StandardStreams.h"

std::string ErrorLine(const std::string& message) {
    return "tessellon-cli: " + message + "\n";
}

void ReportError(std::ostream& err, const std::string& message) {
    err << ErrorLine(message);
}

void ReportFileError(std::ostream& err, const std::string& path, const std::string& reason) {
    ReportError(err, ShownFileName(path) + ": " + reason);
}

std::string HelpHint(const std::string& command) {
    // An empty command takes no leading space, which gives 'tessellon-cli help'.
    return "Try 'tessellon-cli help" + (command.empty() ? std::string() : " " + command) + "'.\n";
}

int ReportBadArguments(std::ostream& err, const std::string& command, const std::string& why,
                       const std::string& usage) {
    (void)usage;
    ReportError(err, command + ": " + why);
    err << HelpHint(command);
    return 2;
}
