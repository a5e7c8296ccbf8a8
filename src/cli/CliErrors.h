#pragma once
// How tessellon-cli complains: every message on stderr starts with "tessellon-cli: " and names what
// was wrong (a command's argument, or a file and the reason in plain words). A mistake in the
// arguments takes two lines, the fault and then where to read the command's help (that line, in the
// way of Unix tools, without the prefix), never the whole usage.

#include <ostream>
#include <string>

// "tessellon-cli: MESSAGE" and a newline, as a text.
std::string ErrorLine(const std::string& message);

// "tessellon-cli: MESSAGE" and a newline.
void ReportError(std::ostream& err, const std::string& message);

// "tessellon-cli: PATH: REASON" and a newline, for a file that could not be used ("-" for standard
// input, whatever file holds its copy).
void ReportFileError(std::ostream& err, const std::string& path, const std::string& reason);

// "Try 'tessellon-cli help COMMAND'." (or "help" alone when COMMAND is empty) and a newline.
std::string HelpHint(const std::string& command);

// "tessellon-cli: COMMAND: WHY" and HelpHint(COMMAND); returns 2, the exit status of bad arguments.
// COMMAND may have two words ("acs add"). The usage is the command's own, which the hint leads to.
int ReportBadArguments(std::ostream& err, const std::string& command, const std::string& why,
                       const std::string& usage = {});
