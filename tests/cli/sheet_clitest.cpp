/*
 * Runs the sheet and export commands and checks the files they write, the text they print and the
 * status they return. Most tests go through RunCliProgram, which takes the arguments and gives
 * back status, out and err; the table of bad arguments calls RunSheetCommand and RunExportCommand
 * directly with string streams. PDFs are checked through their page size and extracted text, PNGs
 * through their size and single pixels. Each test keeps its files in a TempFolder of its own.
 */
#include "../collection/CollectionTestData.h"
#include "../sheet/PdfText.h"
#include "CliProcess.h"
#include "cli/CliCommands.h"
#include "collection/AcsFile.h"
#include "collection/PatternName.h"
#include "collection/PatternPacking.h"
#include "sheet/SheetLayout.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using Folder = collection_test::TempFolder;

// Colour 2 everywhere, colour 9 along the first row.
std::string Cells() {
    // One digit per cell, row by row: the first 32 digits are the top row of the 32 by 32 pattern,
    // the other 992 the 31 rows below. Tests rely on both numbers: the legend must show 992, and
    // the exported picture must change colour exactly between row 0 and row 1.
    return std::string(32, '9') + std::string(1024 - 32, '2');
}

// The paper locale of the runs in a test, put back afterwards.
struct Locale {
    // Clears the variables that can decide the paper locale before setting LC_PAPER. An LC_ALL
    // from the caller's environment would override LC_PAPER, so setting that one alone would not
    // be enough.
    explicit Locale(const char* value) {
        for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
            const char* old = std::getenv(variable);
            // Copied into a string, because the pointer from getenv may not survive the next
            // change to the environment. An absent variable is kept as nullopt, which is not the
            // same as one set to an empty text.
            saved.emplace_back(variable, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(variable);
        }
        setenv("LC_PAPER", value, 1);
    }
    ~Locale() {
        // A variable that was set gets its old value; one that was absent is removed again, which
        // also undoes the LC_PAPER set by the constructor.
        for (const auto& [variable, value] : saved) {
            if (value) {
                setenv(variable.c_str(), value->c_str(), 1);
            } else {
                unsetenv(variable.c_str());
            }
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(SheetCommand, WritesAPdfSheetOfAPatternWithItsTitleAndLegend) {
    Folder folder;
    const std::string out = folder.File("fox.pdf");
    const CliRun run =
        RunCliProgram({"sheet", "--palette", "4", "--pattern", Cells(), "--name", "Fox Den", "--colors",
                       "community", "--unused", "omit", "--paper", "letter", "-o", out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.empty());
    // rfind with start 0 can match only at the very beginning, so the signature must be the first
    // bytes of the file.
    EXPECT_EQ(SlurpFile(out).rfind("%PDF", 0), 0u);
    // The shell returns the status of grep, the last command of the pipe, so 0 means the line was
    // found. Letter is 8.5 by 11 inches, which at 72 points to the inch is 612 by 792.
    EXPECT_EQ(
        std::system(
            ("pdfinfo " + ShellQuoted(out) + " | grep -q 'Page size: *612 x 792 pts (letter)'").c_str()),
        0);
    const std::string text = PdfText(out);
    EXPECT_NE(text.find("Fox Den"), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find("Palette 4"), std::string::npos);
    EXPECT_NE(text.find("Animal Crossing Community"), std::string::npos);
    EXPECT_NE(text.find("104, 217, 134"), std::string::npos); // colour 2 of palette 4 in that set
    // The legend's count of cells in colour 2: 1024 - 32 = 992.
    EXPECT_NE(text.find("992"), std::string::npos);
    EXPECT_EQ(text.find("34, 150, 66"), std::string::npos); // colour 1 is unused and left out
}

TEST(SheetCommand, TakesARecordOfAnAcsFileAndWritesAPngOnThePaperOfTheLocale) {
    Folder folder;
    const PatternRecord record = collection_test::MakeRecord("Owl", 7, 9); // BD0000 in palette 7
    const PatternRecord first = collection_test::MakeRecord("Hen", 7, 1);
    // Hen is written first, so Owl has the zero-based index 1. The two differ in cell colour, so
    // taking the wrong record shows in the pixel check below.
    ASSERT_EQ(WriteAcsFile(folder.File("c.acs"), std::vector<PatternRecord>{first, record}), std::nullopt);
    // Sizes are the paper's at 50 dpi, to the nearest pixel. Letter gives 8.5 * 50 = 425 by 11 *
    // 50 = 550; A4, 210 by 297 mm, gives 413.4 by 584.6, hence 413 by 585. The last two rows pair
    // each locale with the other paper, to show that --paper decides over the locale.
    const struct {
        const char* locale;
        std::vector<std::string> extra;
        QSize size;
    } cases[] = {
        {"en_US.UTF-8", {}, QSize(425, 550)},                // Letter at 50 dpi
        {"de_DE.UTF-8", {}, QSize(413, 585)},                // A4
        {"en_US.UTF-8", {"--paper", "a4"}, QSize(413, 585)}, // the option wins
        {"de_DE.UTF-8", {"--paper", "letter"}, QSize(425, 550)},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so the caller's environment is back before the next case
        // changes it.
        const Locale locale(c.locale);
        std::vector<std::string> args = {
            "sheet", "--acs", folder.File("c.acs"),  "--index", "1", "--style", "colour", "--dpi",
            "50",    "-o",    folder.File("owl.png")};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CliRun run = RunCliProgram(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const QImage image(QString::fromStdString(folder.File("owl.png")));
        EXPECT_EQ(image.size(), c.size) << c.locale;
        // QImage holds the resolution as whole dots per metre. 50 dpi is about 1968.5 of them, so
        // the value cannot come back exactly and needs a tolerance.
        EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 50, 0.5);
        // The middle of the small true-colour picture shows record 1's colour.
        const SheetLayout sheet =
            LayOutSheet(SheetSource{}, {c.size.width() == 425 ? SheetPaper::Letter : SheetPaper::A4});
        // The layout is in points, 72 to the inch, the image in pixels, 50 to the inch: 144 points
        // would fall on pixel 100. Asking LayOutSheet keeps the probe on the picture if the layout
        // moves it, provided that an empty SheetSource puts the picture in the same place as the
        // record does.
        const QPoint middle(static_cast<int>((sheet.picture.left + sheet.picture.width / 2) * 50 / 72),
                            static_cast<int>((sheet.picture.top + sheet.picture.height / 2) * 50 / 72));
        EXPECT_EQ(image.pixelColor(middle), QColor(0xBD, 0x00, 0x00)) << "record 1";
    }
}

TEST(SheetCommand, SheetOfAConvertedPictureIsUntitledWithoutAName) {
    Folder folder;
    const std::string out = folder.File("dog.pdf");
    const CliRun run = RunCliProgram({"sheet", "--from", TESSELLON_SOURCE_DIR "/resources/sample-dog.png",
                                      "--palette", "8", "--method", "speckly", "--seed", "7", "-o", out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(PdfText(out).find("Untitled"), std::string::npos);
}

// 144 MB as 32-bit pixels: more than Qt reads unless the command raises its limit at start, as
// convert does.
TEST(SheetCommand, APictureLargerThanQtsDefaultLimitIsTakenBySheetAndExport) {
    Folder folder;
    // The limit applies to reading a picture, not to building one in memory, so the image has to
    // go through a file. One flat colour keeps that PNG small despite its 36 million pixels.
    QImage large(6000, 6000, QImage::Format_RGB32);
    large.fill(qRgb(30, 160, 90));
    const std::string picture = folder.File("large.png");
    ASSERT_TRUE(large.save(QString::fromStdString(picture), "PNG"));
    for (const char* command : {"sheet", "export"}) {
        // Each command writes to a file named after itself, so the second cannot pass on what the
        // first left behind.
        const std::string out = folder.File(std::string(command) + ".png");
        const CliRun run = RunCliProgram({command, "--from", picture, "--palette", "1", "-o", out});
        EXPECT_EQ(run.status, 0) << command << ": " << run.err;
        EXPECT_TRUE(fs::exists(out)) << command;
    }
}

TEST(ExportCommand, WritesThePatternAtOneToOneOrEnlargedWithCrispCellsAndAGrid) {
    Folder folder;
    const std::string out = folder.File("p.png");
    const QColor two(0xFF, 0xD6, 0x84); // palette 2, colour 2, "Vendrick's New"
    const QColor nine(0xA5, 0xFF, 0xFF);
    // Without a grid the side is 32 cells times the scale: 32 at scale 1 and 256 at the default,
    // which is 8. With --grid a line one pixel wide comes before each cell and one more closes the
    // last, so at scale 3 the pitch is 3 + 1 = 4, the side 32 * 4 + 1 = 129, and the first cell
    // starts at pixel 1.
    const struct {
        std::vector<std::string> options;
        int side;
        int pitch; // pixels from one cell's corner to the next
        int first; // the first cell's first pixel
    } cases[] = {
        {{"--scale", "1"}, 32, 1, 0},
        {{}, 256, 8, 0},
        {{"--scale", "3", "--grid"}, 32 * 4 + 1, 4, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"export", "--palette", "2", "--pattern", Cells(), "-o", out};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun run = RunCliProgram(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const QImage image(QString::fromStdString(out));
        ASSERT_EQ(image.size(), QSize(c.side, c.side));
        // Exact colours are asked of pixels at the edges of cells, where a smoothed enlargement
        // would blend neighbours. With the grid, the last cell of the top row starts at 1 + 31 * 4
        // = 125 and row 1 starts at 5.
        EXPECT_EQ(image.pixelColor(c.first, c.first), nine);
        EXPECT_EQ(image.pixelColor(c.first + 31 * c.pitch, c.first), nine);
        EXPECT_EQ(image.pixelColor(c.first, c.first + c.pitch), two);
        // The last pixel of the last cell: 255 at scale 8, and 129 - 1 - 1 = 127 with the grid,
        // whose closing line is pixel 128.
        EXPECT_EQ(image.pixelColor(c.side - 1 - c.first, c.side - 1 - c.first), two);
        if (c.first == 1) {
            EXPECT_EQ(image.pixelColor(0, 0), QColor(64, 64, 64));
            // x = 4 is the line between the first two cells, and y = 2 lies inside row 0 (pixels 1
            // to 3), so this hits a vertical line away from any crossing.
            EXPECT_EQ(image.pixelColor(c.pitch, 2), QColor(64, 64, 64));
        }
    }
}

TEST(SheetCommand, BadArgumentsAndUnreadableInputsSayWhy) {
    Folder folder;
    // Long enough for one record, but palette 0 and colour 0 are not valid, so the length passes
    // and the contents are refused.
    std::ofstream(folder.File("bad.acs"), std::ios::binary) << std::string(530, '\0');
    const std::string cells = Cells();
    const std::string pdf = folder.File("s.pdf");
    // Status 2 means that the arguments are at fault, 1 that a file cannot be used. Some rows name
    // files that are absent or invalid and still expect 2 (x.acs, x.png, and bad.acs with --index
    // x), so the arguments must be judged before a file's state is reported.
    const struct {
        bool exporting;
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {false, {"--palette", "1", "--pattern", cells}, 2, "-o OUT is missing"},
        {false, {"--palette", "1", "--pattern", cells, "-o", folder.File("s.jpg")}, 2, ".pdf or .png"},
        {true, {"--palette", "1", "--pattern", cells, "-o", pdf}, 2, "must end in .png"},
        {false, {"--palette", "1", "--pattern", cells, "--style", "neon", "-o", pdf}, 2, "--style"},
        {false, {"--palette", "1", "--pattern", cells, "--paper", "legal", "-o", pdf}, 2, "--paper"},
        {false,
         {"--palette", "1", "--pattern", cells, "--dpi", "10", "-o", folder.File("s.png")},
         2,
         "--dpi"},
        {false,
         {"--palette", "1", "--pattern", cells, "--dpi", "100", "-o", pdf},
         2,
         "--dpi applies to PNG sheets"},
        {false,
         {"--palette", "1", "--pattern", cells, "--dpi", "100", "--format", "pdf", "-o", "-"},
         2,
         "--dpi applies to PNG sheets"},
        {true,
         {"--palette", "1", "--pattern", cells, "--scale", "0", "-o", folder.File("s.png")},
         2,
         "--scale"},
        {true,
         {"--palette", "1", "--pattern", cells, "--scale", "1", "--grid", "-o", folder.File("s.png")},
         2,
         "grid lines"},
        {false,
         {"--palette", "1", "--pattern", cells, "--scale", "2", "-o", pdf},
         2,
         "unknown argument '--scale'"},
        {false, {"--pattern", cells, "-o", pdf}, 2, "--pattern needs --palette"},
        {false, {"--palette", "17", "--pattern", cells, "-o", pdf}, 2, "--palette"},
        {false, {"--palette", "1", "--pattern", std::string(1024, '0'), "-o", pdf}, 2, "1024 hexadecimal"},
        {false,
         {"--palette", "1", "--pattern", cells, "--acs", "x.acs", "--index", "0", "-o", pdf},
         2,
         "give one of"},
        {false, {"--palette", "1", "-o", pdf}, 2, "give one of"},
        {false, {"--palette", "1", "--pattern", cells, "--seed", "3", "-o", pdf}, 2, "go with --from"},
        {false, {"--palette", "1", "--palette", "2", "--pattern", cells, "-o", pdf}, 2, "given twice"},
        {false, {"--palette", "1", "--pattern", cells, "-o", pdf, "-o", pdf}, 2, "-o is given twice"},
        {false,
         {"--palette", "1", "--pattern", cells, "--style", "printer", "--style", "colour", "-o", pdf},
         2,
         "--style is given twice"},
        {true,
         {"--from", "x.png", "--palette", "1", "--fit", "center", "--fit", "stretch", "-o",
          folder.File("s.png")},
         2,
         "--fit is given twice"},
        {false, {"--acs", folder.File("bad.acs"), "-o", pdf}, 2, "--acs and --index go together"},
        {false,
         {"--acs", folder.File("bad.acs"), "--index", "0", "--palette", "3", "-o", pdf},
         2,
         "own palette"},
        {false,
         {"--acs", folder.File("none.acs"), "--index", "0", "-o", pdf},
         1,
         "none.acs: No such file or directory"},
        {false, {"--acs", folder.File("bad.acs"), "--index", "0", "-o", pdf}, 1, "Not a valid ACS file."},
        {false, {"--acs", folder.File("bad.acs"), "--index", "x", "-o", pdf}, 2, "--index must be"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        // args leaves out the command's name; exporting picks the command here.
        const int status =
            c.exporting ? RunExportCommand(c.args, out, err) : RunSheetCommand(c.args, out, err);
        EXPECT_EQ(status, c.status) << err.str();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        // No refused call may leave a sheet behind. The cases share this path, so a file left by
        // one would fail the later ones too.
        EXPECT_FALSE(fs::exists(pdf)) << c.says;
    }
}

TEST(SheetCommand, APictureOrAnOutputThatCannotBeUsedFailsWithStatusOne) {
    Folder folder;
    const CliRun picture = RunCliProgram(
        {"sheet", "--from", folder.File("none.png"), "--palette", "1", "-o", folder.File("s.pdf")});
    EXPECT_EQ(picture.status, 1);
    EXPECT_FALSE(picture.err.empty());
    // The folders on the way to the output are not created for the user; the write fails instead.
    const CliRun output = RunCliProgram(
        {"export", "--palette", "1", "--pattern", Cells(), "-o", folder.File("no/such/folder/p.png")});
    EXPECT_EQ(output.status, 1);
    EXPECT_NE(output.err.find("cannot write"), std::string::npos) << output.err;
    const CliRun usage = RunCliProgram({"--help"});
    EXPECT_NE(usage.out.find("tessellon-cli sheet"), std::string::npos);
    EXPECT_NE(usage.out.find("tessellon-cli export"), std::string::npos);
}

} // namespace
