#include "cli/CliCommands.h"

const char* const kConvertUsage = "  tessellon-cli convert ...\n";

int RunConvertCommand(const CliArgs&, std::ostream&, std::ostream& err) {
    err << "tessellon-cli: 'convert' is not available yet\n";
    return 2;
}
