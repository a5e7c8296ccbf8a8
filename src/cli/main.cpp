#include "cli/CliCommands.h"
#include "cli/CliErrors.h"
#include "cli/CliOptions.h"
#include "cli/StandardStreams.h"
#include "cli/MuralCommand.h"
#include "convert/QtGuiPictureDecoder.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <iostream>

namespace {

// Qt's own messages go to stderr as the command's are, with the program's name first. Qt's note
// that it made a runtime folder of its own (no session gives one to a batch job) says nothing
// about the command's work, so it is left out.
void ReportQtMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.startsWith("QStandardPaths: XDG_RUNTIME_DIR")) {
        return;
    }
    std::cerr << ErrorLine(message.toStdString()) << std::flush;
}

int RunCommand(int argc, char* argv[], const CliArgs& args) {
    if (args.empty()) {
        std::cerr << ErrorLine("no COMMAND given") << HelpHint({});
        return 2;
    }
    if (args[0] == "--version" || args[0] == "-V") {
        std::cout << "tessellon-cli " << TESSELLON_VERSION << "\n";
        return 0;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        return RunHelpCommand(CliArgs(args.begin() + 1, args.end()), std::cout, std::cerr);
    }
    if (const std::optional<std::string> help = HelpAskedFor(args)) {
        std::cout << *help;
        return 0;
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

} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(ReportQtMessage);
    KeepStandardOutputFailures();
    const CliArgs args = SplitOptionValues(CliArgs(argv + 1, argv + argc));
    const int status = RunCommand(argc, argv, args);
    // What was printed is only out once it is flushed: a full disk shows here at the latest.
    if (const std::optional<std::string> lost = CloseStandardOutput()) {
        std::cerr << ErrorLine("the output could not be written: " + *lost);
        return 1;
    }
    return status;
}
