#include "cli/CliCommands.h"
#include "cli/MuralCommand.h"
#include "convert/QtGuiPictureDecoder.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char* argv[]) {
    const CliArgs args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << CliUsage();
        return 2;
    }
    if (args[0] == "--version") {
        std::cout << "tessellon-cli " << TESSELLON_VERSION << "\n";
        return 0;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        return RunHelpCommand(CliArgs(args.begin() + 1, args.end()), std::cout, std::cerr);
    }
    // Every command that takes a picture in takes the same sizes, however it starts Qt.
    RaisePictureAllocationLimit();
    if (args[0] == "sheet" || args[0] == "export" || MuralDrawsSheet(args)) {
        return RunDrawingProgram(argc, argv, args, std::cout, std::cerr);
    }
    // Decoding pictures needs Qt's image plugins but no display, so no platform plugin is loaded.
    QCoreApplication application(argc, argv);
    const CliArgs rest(args.begin() + 1, args.end());
    if (args[0] == "convert") {
        return RunConvertCommand(rest, std::cout, std::cerr);
    }
    if (args[0] == "acs") {
        return RunAcsCommand(rest, std::cout, std::cerr);
    }
    if (args[0] == "mural") {
        return RunMuralCommand(rest, std::cout, std::cerr);
    }
    if (args[0] == "link") {
        return RunLinkCommand(rest, std::cout, std::cerr);
    }
    return ReportBadCommandLine(std::cerr, "unknown command '" + args[0] + "'");
}
