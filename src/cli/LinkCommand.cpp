#include "cli/CliCommands.h"

const char* const kLinkUsage = "  tessellon-cli link ...\n";

int RunLinkCommand(const CliArgs&, std::ostream&, std::ostream& err) {
    err << "tessellon-cli: 'link' is not available yet\n";
    return 2;
}
