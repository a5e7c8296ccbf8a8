#include "cli/CliCommands.h"

const char* const kAcsUsage = "  tessellon-cli acs ...\n";

int RunAcsCommand(const CliArgs&, std::ostream&, std::ostream& err) {
    err << "tessellon-cli: 'acs' is not available yet\n";
    return 2;
}
