#include "cli/CliErrors.h"

std::string ErrorLine(const std::string& message) {
    return "tessellon-cli: " + message + "\n";
}

void ReportError(std::ostream& err, const std::string& message) {
    err << ErrorLine(message);
}

void ReportFileError(std::ostream& err, const std::string& path, const std::string& reason) {
    ReportError(err, path + ": " + reason);
}

int ReportBadArguments(std::ostream& err, const std::string& command, const std::string& why,
                       const std::string& usage) {
    ReportError(err, command + ": " + why);
    err << "\nUsage:\n" << usage;
    return 2;
}
