// `tessellon-cli convert`, run as the built program and through its functions.
#include "../convert/PictureFixtures.h"

#include "CliProcess.h"
#include "cli/ConvertCommand.h"
#include "convert/CieDe2000.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/RowRunCount.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The command must not print this sentence: the test of unreadable pictures searches stderr for it
// and expects to find nothing.
constexpr const char* kFailure = "Something isn't right with the file name, file itself, or clipboard data.";

// Malformed text is recorded as a failure but does not stop the test. The returned object is then
// empty, so the caller's own checks fail on missing keys instead of crashing.
QJsonObject Parse(const std::string& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// Spells one row of the 32 x 32 box the way the JSON does: six upper-case hex digits per pixel,
// left to right with no separator, 192 characters in all. A pixel of value 0x00001F becomes
// "00001F"; without the zero padding the later pixels of the row would shift.
std::string OriginalRow(const Surface& box, int y) {
    std::string row;
    for (int x = 0; x < 32; ++x) {
        // Room for six digits and the terminating NUL.
        char hex[8];
        std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(RrggbbFromPacked(box.Pixel(x, y))));
        row += hex;
    }
    return row;
}

// The numbers of one array exactly as written, read back with strtod.
std::vector<double> NumbersAsWritten(const std::string& json, const char* key) {
    // The key is passed with its quotes, so that "runs" cannot match inside a longer word. The
    // text taken runs from the first '[' after the key to the next ']', which works because these
    // arrays hold plain numbers and no nested arrays.
    const auto start = json.find(key);
    const auto open = json.find('[', start);
    const auto close = json.find(']', open);
    std::vector<double> scores;
    std::istringstream list(json.substr(open + 1, close - open - 1));
    std::string item;
    while (std::getline(list, item, ',')) {
        // strtod skips the blanks and line breaks before a number and gives the double nearest to
        // the digits. The exact comparisons made by the callers therefore also check that the
        // command writes enough digits to restore each value.
        scores.push_back(std::strtod(item.c_str(), nullptr));
    }
    return scores;
}

std::vector<double> ScoresAsWritten(const std::string& json) {
    return NumbersAsWritten(json, "\"scores\"");
}

// Compares what the program printed with a ConvertResult computed in this process. Callers must
// pass a result made from the same picture and the same options. An ASSERT that fails here leaves
// this helper but not the test that called it.
void ExpectJsonIs(const std::string& json, const ConvertResult& result) {
    const QJsonObject object = Parse(json);
    // QJsonObject gives its keys sorted, so the expected list is alphabetical whatever order the
    // text uses. A key added to or dropped from the output fails here.
    EXPECT_EQ(object.keys(), (QStringList{"best", "delta_e", "height", "message", "original", "patterns",
                                          "runner_up", "runs", "scores", "width"}));
    EXPECT_EQ(object["width"].toInt(), result.width);
    EXPECT_EQ(object["height"].toInt(), result.height);
    const QJsonArray original = object["original"].toArray();
    // The sizes are asserted, not just expected, because the loops after them index by position.
    ASSERT_EQ(original.size(), 32);
    for (int y = 0; y < 32; ++y) {
        EXPECT_EQ(original[y].toString().toStdString(), OriginalRow(result.original, y)) << "row " << y;
    }
    const QJsonArray patterns = object["patterns"].toArray();
    ASSERT_EQ(patterns.size(), 16);
    const std::vector<double> scores = ScoresAsWritten(json);
    ASSERT_EQ(scores.size(), 16u);
    // Palettes are numbered from 1 in the result and from 0 in the JSON arrays, hence the p - 1
    // throughout.
    for (int p = 1; p <= 16; ++p) {
        const std::string pattern = patterns[p - 1].toString().toStdString();
        ASSERT_EQ(pattern.size(), 1024u) << "palette " << p;
        for (int i = 0; i < 1024; ++i) {
            // A pattern is written row by row, one hex digit per cell, while converted() counts
            // rows and columns from 1. Cell 33 is 33 / 32 + 1 = row 2 and 33 % 32 + 1 = column 2;
            // a stored colour of 12 there must appear as 'C'.
            const char expected = "0123456789ABCDEF"[result.converted(i / 32 + 1, i % 32 + 1, p)];
            ASSERT_EQ(pattern[static_cast<std::size_t>(i)], expected) << "palette " << p << " cell " << i;
        }
        // Exact equality of doubles is meant: both sides come from the same calculation, and the
        // printed digits must bring back the same value.
        EXPECT_EQ(scores[static_cast<std::size_t>(p - 1)], result.scores(p)) << "palette " << p;
    }
    EXPECT_EQ(object["best"].toInt(), result.rank.best);
    EXPECT_EQ(object["runner_up"].toInt(), result.rank.runnerUp);
    EXPECT_EQ(object["message"].toString().toStdString(), result.bestText);
    const std::vector<double> deltaE = NumbersAsWritten(json, "\"delta_e\"");
    ASSERT_EQ(deltaE.size(), 16u);
    for (int p = 1; p <= 16; ++p) {
        EXPECT_EQ(deltaE[static_cast<std::size_t>(p - 1)], result.deltaE(p)) << "palette " << p;
    }
    const std::vector<double> runs = NumbersAsWritten(json, "\"runs\"");
    ASSERT_EQ(runs.size(), 16u);
    for (int p = 1; p <= 16; ++p) {
        // The result is not asked for its run counts; they are worked out again from each pattern,
        // so the printed number is tied to the pattern itself.
        EXPECT_EQ(runs[static_cast<std::size_t>(p - 1)], RowRunCount(result.Pattern(p))) << "palette " << p;
    }
    // The order of keys is looked up in the raw text, since the parsed object has lost it.
    EXPECT_LT(json.find("\"delta_e\""), json.find("\"runs\"")) << "runs comes last, after the older keys";
    EXPECT_TRUE(json.ends_with("]\n}\n"));
}

// googletest builds a new fixture for each test, so files written by one test are not seen by
// another. The members are initialised in the order declared: dir has to stay first, because the
// two pictures are written into it.
struct ConvertCli : testing::Test {
    QTemporaryDir dir;
    QString photo = fixtures::Write(dir, "photo.jpg", fixtures::Photo(400, 300), "JPG");
    // At 20 x 10 this picture is smaller than the 32 x 32 box both ways, while the photo is larger
    // both ways, so tests that use both cover enlarging or centring as well as reducing.
    QString small = fixtures::Write(dir, "small.png", fixtures::Varied(20, 10), "PNG");
};

TEST_F(ConvertCli, PrintsThePictureItsSampleAndAll16PatternsAsJson) {
    const CliRun run = RunCliProgram({"convert", photo.toStdString()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The same picture goes through the function with default options, so the comparison also
    // shows that a command without options uses those defaults.
    const ConvertResult result = ConvertPicture(photo.toStdString(), ConvertOptions{});
    EXPECT_EQ(result.width, 400);
    EXPECT_EQ(result.height, 300);
    EXPECT_EQ(result.rank, RankPalettes(result.scores));
    EXPECT_EQ(result.bestText, BestPaletteMessage(result.rank));
    ExpectJsonIs(run.out, result);
    const QString original0 = Parse(run.out)["original"].toArray()[0].toString();
    // 32 pixels of six digits make 192 characters; lower-case digits or a separator would fail the
    // match.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{192}$").match(original0).hasMatch()) << original0.toStdString();
}

// The expected options are filled in by hand, not by the parser, so an option that is read wrongly
// or ignored shows up as a different result.
TEST_F(ConvertCli, OptionsChooseTheTreatmentTheColoursTheMethodAndTheExclusions) {
    struct Case {
        std::vector<std::string> args;
        ConvertOptions options;
    };
    ConvertOptions stretched;
    stretched.stretch = true;
    ConvertOptions orvanes;
    orvanes.colors = ColorSet::Orvane;
    ConvertOptions community;
    community.colors = ColorSet::Community;
    // An exclusion is a palette and then a colour, so "3:12" is {3, 12}. Giving the option twice
    // has to add to the list, not replace it.
    community.exclusions = {{3, 12}, {16, 1}};
    ConvertOptions speckly;
    speckly.method = ConvertMethod::Speckly;
    // The program and the direct call run separately, and speckly patterns agree between them only
    // when both start from the same seed.
    speckly.seed = 7;
    speckly.colors = ColorSet::VendrickOld;
    const Case cases[] = {
        {{"--fit", "stretch"}, stretched},
        {{"--colors", "orvanes", "--fit", "center"}, orvanes},
        {{"--exclude", "3:12", "--colors", "community", "--exclude", "16:1"}, community},
        {{"--method", "speckly", "--seed", "7", "--colors", "vendricks-old"}, speckly},
    };
    for (const Case& c : cases) {
        for (const QString& picture : {small, photo}) {
            std::vector<std::string> args = {"convert"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            args.push_back(picture.toStdString()); // the picture may come last
            const CliRun run = RunCliProgram(args);
            ASSERT_EQ(run.status, 0) << run.err;
            // ExpectJsonIs does not know which case it is checking, so the trace adds it to its
            // failures. It reads two arguments, so a new case needs at least two.
            SCOPED_TRACE(c.args[0] + " " + c.args[1] + " on " + picture.toStdString());
            ExpectJsonIs(run.out, ConvertPicture(picture.toStdString(), c.options));
        }
    }
    // Stretching a small picture differs from centring it.
    EXPECT_NE(ConvertPicture(small.toStdString(), stretched).original,
              ConvertPicture(small.toStdString(), ConvertOptions{}).original);
}

TEST_F(ConvertCli, ExcludedColoursAreNotUsedAndAPaletteWithoutColoursScores16000) {
    std::vector<std::string> args = {"convert", photo.toStdString(), "--exclude", "3:12"};
    // Colours 1 to 15 are the whole range that --exclude accepts, so this leaves palette 4 with
    // nothing to choose from, while palette 3 loses just one colour.
    for (int c = 1; c <= 15; ++c) {
        args.insert(args.end(), {"--exclude", "4:" + std::to_string(c)});
    }
    const CliRun run = RunCliProgram(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject object = Parse(run.out);
    // Index 2 is palette 3, and the excluded colour 12 is written as 'C'.
    EXPECT_FALSE(object["patterns"].toArray()[2].toString().contains('C'));
    EXPECT_EQ(object["patterns"].toArray()[3].toString(), QString(1024, 'F')); // kept from start-up
    EXPECT_EQ(ScoresAsWritten(run.out)[3], 16000.0);
}

// Two separate processes must print the same bytes for one seed, so nothing that varies between
// runs may reach the output. The third run, with seed 8, shows that the seed is really used and
// that the match is not due to a fixed pattern.
TEST_F(ConvertCli, ASeedMakesSpecklyRunsRepeat) {
    const std::vector<std::string> seven = {"convert", photo.toStdString(), "--method", "speckly", "--seed",
                                            "7"};
    const CliRun first = RunCliProgram(seven);
    const CliRun again = RunCliProgram(seven);
    const CliRun other =
        RunCliProgram({"convert", photo.toStdString(), "--method", "speckly", "--seed", "8"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out, other.out);
}

TEST_F(ConvertCli, APictureThatCannotBeReadExitsWith1AndTheTwoMessages) {
    const QString notAPicture = fixtures::WriteBytes(dir, "notes.jpg", "These are notes.\n");
    const QString truncated = fixtures::WriteTruncatedPng(dir, "half.png");
    const QString missing = dir.filePath("missing.jpg");
    // The three paths fail at different points: there is no file, there are bytes that are no
    // picture, and there is a PNG that stops early.
    for (const QString& path : {missing, notAPicture, truncated}) {
        std::string description;
        // The expected text is taken from the decoder itself, so its wording can change without
        // breaking this test. If nothing is thrown the description stays empty, and the assertion
        // after the block stops the test.
        try {
            DecodePictureFile(path);
        } catch (const std::exception& error) {
            description = error.what();
        }
        ASSERT_FALSE(description.empty()) << path.toStdString();
        const CliRun run = RunCliProgram({"convert", path.toStdString()});
        EXPECT_EQ(run.status, 1) << path.toStdString();
        EXPECT_EQ(run.out, "") << path.toStdString();
        // The decoder's description names the file, as the main window's second message does.
        EXPECT_EQ(run.err, "tessellon-cli: " + description + "\n") << path.toStdString();
        EXPECT_EQ(run.err.find(kFailure), std::string::npos) << path.toStdString();
        // The function reports the same failure by throwing, so code that calls it directly has to
        // catch.
        EXPECT_THROW(ConvertPicture(path.toStdString(), ConvertOptions{}), std::exception);
    }
}

// Both names end like pictures, so the refusal has to come from what the path is and not from its
// extension. Opening a pipe for reading normally waits for a writer, and none comes here: a
// command that opened it before checking would hang.
TEST_F(ConvertCli, AFolderOrANamedPipeIsRefusedAtOnceWithWhatItIs) {
    const QString folder = dir.filePath("holiday.jpg");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString pipe = dir.filePath("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    struct Case {
        QString path;
        std::string what;
    };
    for (const Case& c :
         {Case{folder, ": it is a folder, not a picture"}, Case{pipe, ": it is not a regular file"}}) {
        const CliRun run = RunCliProgram({"convert", c.path.toStdString()});
        EXPECT_EQ(run.status, 1) << c.path.toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tessellon-cli: " + c.path.toStdString() + c.what + "\n");
    }
}

TEST_F(ConvertCli, APhotoIsTakenTheWayUpItWasTaken) {
    // Orientation 6 in Exif means the stored picture must be turned by a quarter to stand upright,
    // so the 400 x 300 photo has to be reported as 300 x 400.
    const QString upright = fixtures::WriteWithOrientation(dir, "upright.jpg", photo, 6);
    ASSERT_FALSE(upright.isEmpty());
    const CliRun run = RunCliProgram({"convert", upright.toStdString()});
    EXPECT_EQ(run.status, 0) << run.err;
    const QJsonObject object = Parse(run.out);
    EXPECT_EQ(object["width"].toInt(), 300);
    EXPECT_EQ(object["height"].toInt(), 400);
}

// 144 MB as 32-bit pixels: more than Qt reads before the command raises its limit at start.
TEST_F(ConvertCli, APictureLargerThanQtsDefaultLimitIsTaken) {
    QImage large(6000, 6000, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled; a single colour also keeps the PNG
    // small on disk.
    large.fill(qRgb(30, 160, 90));
    const QString path = fixtures::Write(dir, "large.png", large, "PNG");
    ASSERT_FALSE(path.isEmpty());
    const CliRun run = RunCliProgram({"convert", path.toStdString()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Parse(run.out)["width"].toInt(), 6000);
}

// Most cases carry a valid picture, so that the one bad option is what gets refused. The numbers
// sit just outside the accepted ranges: 4294967296 is one more than the largest 32-bit seed, 17 is
// past the last palette, and colours 0 and 16 lie either side of 1 to 15.
TEST_F(ConvertCli, BadArgumentsExitWith2AndTheUsage) {
    const std::string picture = small.toStdString();
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--fit", "stretch"},
        {picture, picture},
        {"--fit", "wide", picture},
        {picture, "--colors"},
        {"--colors", "vendricks", picture},
        {"--method", "random", picture},
        {"--seed", "-1", picture},
        {"--seed", "4294967296", picture},
        {"--seed", "12x", picture},
        {"--exclude", "17:1", picture},
        {"--exclude", "3:0", picture},
        {"--exclude", "3:16", picture},
        {"--exclude", "3-12", picture},
        {"--exclude", ":12", picture},
        {"--bogus", picture},
    };
    for (const std::vector<std::string>& args : cases) {
        std::vector<std::string> all = {"convert"};
        all.insert(all.end(), args.begin(), args.end());
        const CliRun run = RunCliProgram(all);
        std::string shown;
        for (const std::string& arg : args) {
            shown += arg + " ";
        }
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        // The fault and where the help is, not the whole usage.
        EXPECT_EQ(run.err.rfind("tessellon-cli: convert: ", 0), 0u) << shown << run.err;
        EXPECT_TRUE(run.err.ends_with("\nTry 'tessellon-cli help convert'.\n")) << shown << run.err;
        // Two line breaks mean two lines, the fault and the hint.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << shown << run.err;
        std::string error;
        // The parser gets the same arguments without the command's name. It must both return
        // nothing and fill in error, which is fresh for each case, so a text found there comes
        // from this call.
        EXPECT_FALSE(ParseConvertOptions(args, error).has_value()) << shown;
        EXPECT_FALSE(error.empty()) << shown;
    }
}

TEST_F(ConvertCli, HelpExplainsTheCommand) {
    const CliRun run = RunCliProgram({"--help"});
    EXPECT_EQ(run.status, 0);
    // Once the general help is known to contain the command's usage whole, the words can be looked
    // for in the constant instead of in the output.
    EXPECT_NE(run.out.find(kConvertUsage), std::string::npos);
    for (const char* word : {"--fit", "--colors", "--method", "--seed", "--exclude", "original", "patterns",
                             "scores", "runner_up"}) {
        EXPECT_NE(std::string(kConvertUsage).find(word), std::string::npos) << word;
    }
}

TEST(ConvertOptions, DefaultsAreTheMainWindowsAndEveryOptionIsRead) {
    std::string error;
    const auto defaults = ParseConvertOptions({"dog.jpg"}, error);
    ASSERT_TRUE(defaults.has_value()) << error;
    EXPECT_EQ(defaults->picture, "dog.jpg");
    EXPECT_FALSE(defaults->stretch);
    EXPECT_EQ(defaults->colors, ColorSet::VendrickNew);
    EXPECT_EQ(defaults->method, ConvertMethod::Closest);
    EXPECT_FALSE(defaults->seed.has_value());
    EXPECT_TRUE(defaults->exclusions.empty());

    // The picture stands between options here, so its place must not matter. 4294967295 is the
    // largest seed that fits in 32 bits, the accepted neighbour of the value refused above.
    const auto all =
        ParseConvertOptions({"--fit", "stretch", "--colors", "community", "dog.jpg", "--method", "speckly",
                             "--seed", "4294967295", "--exclude", "1:15", "--exclude", "16:1"},
                            error);
    ASSERT_TRUE(all.has_value()) << error;
    EXPECT_TRUE(all->stretch);
    EXPECT_EQ(all->colors, ColorSet::Community);
    EXPECT_EQ(all->method, ConvertMethod::Speckly);
    EXPECT_EQ(all->seed, 4294967295u);
    EXPECT_EQ(all->exclusions, (std::vector<ColorExclusion>{{1, 15}, {16, 1}}));
}

TEST_F(ConvertCli, PictureOptionsFrameSampleMatchAndDither) {
    struct Case {
        std::vector<std::string> args;
        PictureOptions treatment;
    };
    PictureOptions middle;
    middle.framing = Framing::MiddleSquare;
    PictureOptions chosen;
    chosen.framing = Framing::ChosenSquare;
    // The order is X, Y, W, H. The frame ends at 3 + 15 = 18 across and 2 + 7 = 9 down, so it fits
    // even the 20 x 10 picture, and it shows that a chosen frame need not be square.
    chosen.chosen = FrameRect{3, 2, 15, 7};
    PictureOptions all;
    all.framing = Framing::MiddleSquare;
    all.sampling = Sampling::AreaAverage;
    all.matching = Matching::Perceptual;
    all.dithering = Dithering::ErrorDiffusion;
    // Its case also spells out "points", "rgb" and "whole", yet just the dithering is set here:
    // those three words must mean the same as leaving the options out.
    PictureOptions points;
    points.dithering = Dithering::ErrorDiffusion;
    PictureOptions pixelArt;
    pixelArt.sampling = Sampling::PixelArt;
    pixelArt.cleanup = 3;
    // Starts from a copy of points because the strength is tried together with diffusion.
    PictureOptions light = points;
    light.ditherStrength = 40;
    PictureOptions strays;
    strays.cleanup = 1;
    strays.matching = Matching::Perceptual;
    const Case cases[] = {
        {{"--frame", "middle"}, middle},
        {{"--frame", "3,2,15,7"}, chosen},
        {{"--frame", "middle", "--sampling", "area", "--match", "perceptual", "--dither", "diffusion"}, all},
        {{"--sampling", "points", "--match", "rgb", "--dither", "diffusion", "--frame", "whole"}, points},
        {{"--sampling", "pixel-art", "--cleanup", "3"}, pixelArt},
        {{"--cleanup", "1", "--match", "perceptual"}, strays},
        {{"--dither", "diffusion", "--dither-strength", "40"}, light},
    };
    for (const Case& c : cases) {
        for (const QString& picture : {small, photo}) {
            std::vector<std::string> args = {"convert", picture.toStdString()};
            args.insert(args.end(), c.args.begin(), c.args.end());
            const CliRun run = RunCliProgram(args);
            ASSERT_EQ(run.status, 0) << run.err;
            SCOPED_TRACE(c.args[0] + " " + c.args[1] + " on " + picture.toStdString());
            ConvertOptions options;
            options.treatment = c.treatment;
            ExpectJsonIs(run.out, ConvertPicture(picture.toStdString(), options));
        }
    }
    // The defaults written out are the defaults; the options change the result.
    const std::string plain = RunCliProgram({"convert", photo.toStdString()}).out;
    EXPECT_EQ(
        RunCliProgram({"convert", photo.toStdString(), "--frame", "whole", "--sampling", "points", "--match",
                       "rgb", "--dither", "none", "--cleanup", "0", "--dither-strength", "30"})
            .out,
        plain);
    const std::pair<const char*, const char*> changes[] = {
        {"--frame", "middle"},     {"--sampling", "area"},    {"--sampling", "pixel-art"},
        {"--match", "perceptual"}, {"--dither", "diffusion"}, {"--cleanup", "2"}};
    // Guards against an option that is accepted but has no effect, which the comparisons above
    // could miss if the command and the function both ignored it.
    for (const auto& [option, value] : changes) {
        EXPECT_NE(RunCliProgram({"convert", photo.toStdString(), option, value}).out, plain) << option;
    }
}

TEST_F(ConvertCli, AFrameOutsideThePictureOrAMalformedOneIsRefused) {
    // 15 + 6 = 21 is one pixel past the width of 20, though the height fits. The value is well
    // formed and can be judged only against the picture, hence status 1 and not the 2 of a usage
    // error.
    const CliRun outside = RunCliProgram({"convert", small.toStdString(), "--frame", "15,0,6,6"});
    EXPECT_EQ(outside.status, 1);
    EXPECT_EQ(outside.out, "");
    EXPECT_EQ(outside.err, "tessellon-cli: " + small.toStdString() +
                               ": The frame 6 x 6 at 15, 0 does not fit inside the 20 x 10 picture.\n");
    // These fail on their form alone: too few or too many numbers, a width of zero, a negative
    // position, letters, and a comma left at the end.
    for (const char* bad : {"1,2,3", "1,2,3,4,5", "0,0,0,4", "-1,0,4,4", "a,b,c,d", "middle,", "1,2,3,4,"}) {
        const CliRun run = RunCliProgram({"convert", small.toStdString(), "--frame", bad});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("--frame takes whole, middle or X,Y,W,H, not '" + std::string(bad) + "'"),
                  std::string::npos)
            << run.err;
    }
    // "best" is not a word that any of these options takes, nor a number for --cleanup.
    for (const char* option : {"--sampling", "--match", "--dither", "--cleanup"}) {
        const CliRun run = RunCliProgram({"convert", small.toStdString(), option, "best"});
        EXPECT_EQ(run.status, 2) << option;
    }
    const std::pair<const char*, const char*> badNumbers[] = {
        {"--cleanup", "-1"},          {"--cleanup", "33"},
        {"--cleanup", "2.5"},         {"--cleanup", ""},
        {"--dither-strength", "101"}, {"--dither-strength", "-5"},
        {"--dither-strength", "half"}};
    for (const auto& [option, value] : badNumbers) {
        const CliRun run = RunCliProgram({"convert", small.toStdString(), option, value});
        EXPECT_EQ(run.status, 2) << option << " " << value;
        EXPECT_NE(run.err.find("bad value '" + std::string(value) + "' for " + option), std::string::npos)
            << run.err;
    }
}

// The mean difference a pattern keeps from the box, worked out cell by cell with the reference.
TEST_F(ConvertCli, DeltaEIsEachPatternsMeanDifferenceFromTheBox) {
    // Perceptual matching makes the scores sums of the same kind of difference as deltaE, which
    // the second comparison in the loop relies on.
    ConvertOptions options;
    options.treatment.matching = Matching::Perceptual;
    const ConvertResult result = ConvertPicture(photo.toStdString(), options);
    ColorTables colors;
    // The palette colours must come from the set the conversion used, or the index k would stand
    // for another colour.
    ChooseColorSet(colors, options.colors);
    for (int p = 1; p <= 16; ++p) {
        double sum = 0.0;
        for (int r = 1; r <= 32; ++r) {
            for (int c = 1; c <= 32; ++c) {
                const int k = result.converted(r, c, p);
                // converted() takes row and column from 1, whereas Pixel() takes x and then y from
                // 0: row 2, column 5 is Pixel(4, 1).
                sum += CieDe2000(LabFromSrgb(SplitColor(result.original.Pixel(c - 1, r - 1))),
                                 LabFromSrgb(Rgb{colors.PaletteRed(k, p), colors.PaletteGreen(k, p),
                                                 colors.PaletteBlue(k, p)}));
            }
        }
        // The sum covers 32 x 32 = 1024 cells. Both sides are worked out in double precision, so
        // the tolerance is far tighter than that for the scores.
        EXPECT_NEAR(result.deltaE(p), sum / 1024, 1e-9) << "palette " << p;
        // Perceptual scores are the sums of the matching's own single-precision differences.
        EXPECT_NEAR(result.scores(p) / 1024, result.deltaE(p), 1e-3) << "palette " << p;
    }
}

// Shows how another command can share these options. On success the index moves past the option
// and its value, from 0 to 2. On false the caller must look at error: empty means the option
// belongs to someone else, and a text means it is a convert option used wrongly.
TEST(ConvertOptions, OneOptionAtATimeForOtherCommands) {
    const CliArgs args = {"--colors", "orvanes", "--name", "x", "--fit"};
    ConvertOptions options;
    std::string error;
    std::size_t i = 0;
    EXPECT_TRUE(ParseConvertOption(args, i, options, error));
    EXPECT_EQ(i, 2u);
    EXPECT_EQ(options.colors, ColorSet::Orvane);
    EXPECT_FALSE(ParseConvertOption(args, i, options, error)); // not one of ours: left alone
    EXPECT_EQ(i, 2u);
    EXPECT_TRUE(error.empty());
    // Index 4 is "--fit", the last argument, so no value follows it. error was still empty just
    // before, so the text found afterwards comes from this call.
    i = 4;
    EXPECT_FALSE(ParseConvertOption(args, i, options, error)); // ours, without its value
    EXPECT_FALSE(error.empty());
}

} // namespace
