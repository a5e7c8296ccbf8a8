#include "cli/CliCommands.h"
#include "convert/QtGuiPictureDecoder.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char* argv[]) {
    const CliArgs args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << CliUsage();
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << CliUsage();
        return 0;
    }
    // Decoding pictures needs Qt's image plugins but no display, so no platform plugin is loaded.
    QCoreApplication application(argc, argv);
    RaisePictureAllocationLimit();
    const CliArgs rest(args.begin() + 1, args.end());
    if (args[0] == "convert") {
        return RunConvertCommand(rest, std::cout, std::cerr);
    }
    if (args[0] == "acs") {
        return RunAcsCommand(rest, std::cout, std::cerr);
    }
    if (args[0] == "link") {
        return RunLinkCommand(rest, std::cout, std::cerr);
    }
    std::cerr << "tessellon-cli: unknown command '" << args[0] << "'\n\n" << CliUsage();
    return 2;
}
