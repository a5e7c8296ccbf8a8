#pragma once
// How tessellon-cli complains: every message on stderr starts with "tessellon-cli: " and names
// what was wrong (a command's argument, a file and the system's reason).

#include <ostream>
#include <string>

// "tessellon-cli: MESSAGE" and a newline, as a text.
std::string ErrorLine(const std::string& message);

// "tessellon-cli: MESSAGE" and a newline.
void ReportError(std::ostream& err, const std::string& message);

// "tessellon-cli: PATH: REASON" and a newline, for a file that could not be used.
void ReportFileError(std::ostream& err, const std::string& path, const std::string& reason);

// "tessellon-cli: COMMAND: WHY", then the command's usage; returns 2, the exit status of bad arguments.
int ReportBadArguments(std::ostream& err, const std::string& command, const std::string& why,
                       const std::string& usage);
