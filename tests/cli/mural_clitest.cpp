// `tessellon-cli mural`, run as the built program.
#include "../collection/CollectionTestData.h"
#include "../convert/PictureFixtures.h"
#include "../sheet/PdfText.h"

#include "CliProcess.h"
#include "cli/CliCommands.h"
#include "cli/CliErrors.h"
#include "collection/AcsFile.h"
#include "collection/PatternName.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A parse error is recorded without stopping the test, and the caller then gets an empty object,
// whose lookups fail in later checks too.
QJsonObject Parse(const std::string& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// The numbers of one array exactly as written.
std::vector<std::string> NumbersAsWritten(const std::string& json, const char* key) {
    // Takes the first array after the first place the key occurs, so the key is passed with its
    // quotes and must be present. The array must be flat, as the first ']' ends it. "[1.5, 2]"
    // gives "1.5" and "2"; comparing such text shows a difference in the last digit or in the way
    // a number is printed.
    const auto start = json.find(key);
    const auto open = json.find('[', start);
    const auto close = json.find(']', open);
    std::vector<std::string> numbers;
    std::string item;
    for (const char ch : json.substr(open + 1, close - open - 1)) {
        if (ch == ',') {
            numbers.push_back(item);
            item.clear();
        } else if (ch != ' ' && ch != '\n') {
            item += ch;
        }
    }
    numbers.push_back(item);
    return numbers;
}

// A number of a tile's object or of the mural, exactly as written after `"delta_e": `.
std::vector<std::string> DeltaEsAsWritten(const std::string& json) {
    std::vector<std::string> found;
    for (auto at = json.find("\"delta_e\": "); at != std::string::npos;
         at = json.find("\"delta_e\": ", at + 1)) {
        // The searched text is 11 characters long, quotes, colon and space included, so the number
        // starts right behind it. It ends at a comma, a closing brace or a line end, whichever
        // comes first.
        const auto begin = at + 11;
        found.push_back(json.substr(begin, json.find_first_of(",}\n", begin) - begin));
    }
    return found;
}

// Takes the first list by value, so one set of mode options can be appended to a convert and to a
// mural command without changing either.
CliRun RunWith(std::vector<std::string> args, const std::vector<std::string>& more = {}) {
    args.insert(args.end(), more.begin(), more.end());
    return RunCliProgram(args);
}

// Google Test builds a new fixture for each test, so no test finds files left by another. Members
// are built in the order they are declared and before the constructor's body: dir has to stay
// above photo and small, which are written into it.
struct MuralCli : testing::Test {
    // A sheet needs a GUI application, which warns on stderr when the session has no runtime folder;
    // a desktop session always has one.
    MuralCli() {
        // Qt also warns when the runtime folder is open to other users, so it is set to owner-only
        // access. The tests compare standard error exactly, and a warning there would fail them.
        fs::permissions(runtime.Path(), fs::perms::owner_all, fs::perm_options::replace);
        setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    }
    collection_test::TempFolder runtime;
    QTemporaryDir dir;
    std::string photo = fixtures::Write(dir, "photo.jpg", fixtures::Photo(400, 300), "JPG").toStdString();
    // At 20 x 10 pixels it has fewer pixels than the 32 x 32 cells of one tile, which makes it the
    // picture for enlarging and for the refusal of larger murals.
    std::string small = fixtures::Write(dir, "small.png", fixtures::Varied(20, 10), "PNG").toStdString();
    collection_test::TempFolder folder;
};

// One tile is convert's conversion: the same box, scores, ranking, and the best palette's pattern.
TEST_F(MuralCli, OneByOneIsConvertsConversionInEveryMode) {
    // Each mode is appended unchanged to both commands and run on both pictures, so a frame given
    // here must fit the smaller one: 2,1,12,8 ends at column 14 of 20 and row 9 of 10.
    const std::vector<std::vector<std::string>> modes = {
        {},
        {"--match", "perceptual"},
        {"--dither", "diffusion"},
        {"--match", "perceptual", "--dither", "diffusion", "--sampling", "area"},
        {"--method", "speckly", "--seed", "7"},
        {"--frame", "middle", "--sampling", "area", "--colors", "orvanes"},
        {"--frame", "2,1,12,8", "--exclude", "3:12", "--exclude", "5:1"},
        {"--fit", "stretch", "--colors", "community"},
        {"--dither", "diffusion", "--dither-strength", "100", "--match", "perceptual"},
        {"--dither", "diffusion", "--dither-strength", "30", "--cleanup", "3"},
        {"--sampling", "pixel-art", "--cleanup", "2"},
        {"--method", "speckly", "--seed", "3", "--cleanup", "3"},
    };
    for (const std::vector<std::string>& mode : modes) {
        for (const std::string& picture : {photo, small}) {
            std::string text = picture;
            for (const std::string& arg : mode) {
                text += " " + arg;
            }
            SCOPED_TRACE(text);
            const CliRun convert = RunWith({"convert", picture}, mode);
            // A single tile must accept even the 20 x 10 picture, because convert does. The
            // refusal for too few pixels, tested further down with 2x1, must not reach this case.
            const CliRun mural = RunWith({"mural", picture, "--tiles", "1x1"}, mode);
            ASSERT_EQ(convert.status, 0) << convert.err;
            ASSERT_EQ(mural.status, 0) << mural.err;
            const QJsonObject one = Parse(convert.out);
            const QJsonObject tiled = Parse(mural.out);
            EXPECT_EQ(tiled["original"], one["original"]);
            // Compared as written rather than as parsed numbers, so both commands must also print
            // the scores alike.
            EXPECT_EQ(NumbersAsWritten(mural.out, "\"scores\""), NumbersAsWritten(convert.out, "\"scores\""));
            EXPECT_EQ(tiled["best"], one["best"]);
            EXPECT_EQ(tiled["runner_up"], one["runner_up"]);
            EXPECT_EQ(tiled["message"], one["message"]);
            const int best = one["best"].toInt();
            // Without --palette the mural uses one shared palette, which for one tile can only be
            // convert's best.
            EXPECT_EQ(tiled["palette"].toInt(), best);
            const QJsonArray tiles = tiled["tiles"].toArray();
            ASSERT_EQ(tiles.size(), 1);
            EXPECT_EQ(tiles[0].toObject()["palette"].toInt(), best);
            // Palettes are numbered from 1 and arrays from 0: best 7 is entry 6.
            EXPECT_EQ(tiles[0].toObject()["pattern"], one["patterns"].toArray()[best - 1]);
            const std::string deltaE =
                NumbersAsWritten(convert.out, "\"delta_e\"")[static_cast<std::size_t>(best - 1)];
            // Convert prints one delta_e for each palette, the mural one for itself and one for
            // each tile. With one tile these are two equal numbers, and the comparison also fails
            // if there are more or fewer than two.
            EXPECT_EQ(DeltaEsAsWritten(mural.out), (std::vector<std::string>{deltaE, deltaE}));
        }
    }
}

// A picture whose whole divides evenly into the cells, area averaged: each tile is what convert
// makes of that tile's part of the picture (--frame), in the shared palette, and the shared palette
// is the one whose scores over those parts add up least.
TEST_F(MuralCli, EachTileIsConvertOfItsFrameInThePaletteOfLeastSummedScore) {
    struct Case {
        const char* tiles;
        int columns, rows;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"2x1", 2, 1, {"--sampling", "area"}},
        {"1x2", 1, 2, {"--sampling", "area", "--match", "perceptual", "--colors", "vendricks-old"}},
        {"2x2",
         2,
         2,
         {"--sampling", "area", "--match", "perceptual", "--exclude", "4:9", "--exclude", "11:2"}},
        {"3x2", 3, 2, {"--sampling", "area", "--colors", "community"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tiles);
        // With 64 pixels to 32 cells, tile and cell edges fall on whole pixels. Each cell then
        // averages the same pixels in the mural as in the convert run on that tile's frame; a side
        // that is no multiple of 32 would break this match.
        const int side = 64; // two picture pixels a cell
        const std::string picture = fixtures::Write(dir, QString("scene%1.png").arg(c.tiles),
                                                    fixtures::Photo(c.columns * side, c.rows * side), "PNG")
                                        .toStdString();
        const CliRun mural = RunWith({"mural", picture, "--tiles", c.tiles}, c.options);
        ASSERT_EQ(mural.status, 0) << mural.err;
        const QJsonObject object = Parse(mural.out);
        EXPECT_EQ(object["columns"].toInt(), c.columns);
        EXPECT_EQ(object["rows"].toInt(), c.rows);
        EXPECT_EQ(object["original"].toArray().size(), 32 * c.rows);
        // One string for each row of cells, six characters a cell: 2x1 gives 32 strings of 6 * 64
        // = 384 characters.
        EXPECT_EQ(object["original"].toArray()[0].toString().size(), 6 * 32 * c.columns);
        const bool perceptual =
            std::find(c.options.begin(), c.options.end(), "perceptual") != c.options.end();
        std::vector<double> summed(16, 0.0);
        std::vector<QJsonObject> parts;
        for (int t = 0; t < c.columns * c.rows; ++t) {
            // Tiles count from 0 along each row, and the operators work from left to right. Tile 4
            // of 3x2 starts at 4 % 3 * 64 = 64 across and 4 / 3 * 64 = 64 down, giving the frame
            // "64,64,64,64".
            const std::string frame = std::to_string(t % c.columns * side) + "," +
                                      std::to_string(t / c.columns * side) + "," + std::to_string(side) +
                                      "," + std::to_string(side);
            const CliRun part = RunWith({"convert", picture, "--frame", frame}, c.options);
            ASSERT_EQ(part.status, 0) << part.err;
            parts.push_back(Parse(part.out));
            const QJsonArray scores = parts.back()["scores"].toArray();
            for (int p = 0; p < 16; ++p) {
                const double score = scores[p].toDouble();
                // Perceptual scores are added as they are, the others as squares, and this can
                // change the winner. Scores of 1 and 5 against 3.5 and 3.5 add up to 6 against 7,
                // but their squares to 26 against 24.5.
                summed[static_cast<std::size_t>(p)] += perceptual ? score : score * score;
            }
        }
        // min_element returns the first of equal sums, so a tie goes to the lower palette number.
        // The 1 turns the position into that number.
        const int shared =
            static_cast<int>(std::min_element(summed.begin(), summed.end()) - summed.begin()) + 1;
        EXPECT_EQ(object["palette"].toInt(), shared);
        EXPECT_EQ(object["best"].toInt(), shared);
        const QJsonArray tiles = object["tiles"].toArray();
        ASSERT_EQ(tiles.size(), c.columns * c.rows);
        for (int t = 0; t < tiles.size(); ++t) {
            const QJsonObject tile = tiles[t].toObject();
            // The JSON counts rows and columns from 1: tile 4 of 3x2 is row 2, column 2. The parts
            // were converted in the same order, so t finds the matching one.
            EXPECT_EQ(tile["row"].toInt(), t / c.columns + 1);
            EXPECT_EQ(tile["column"].toInt(), t % c.columns + 1);
            EXPECT_EQ(tile["palette"].toInt(), shared);
            EXPECT_EQ(tile["pattern"], parts[static_cast<std::size_t>(t)]["patterns"].toArray()[shared - 1])
                << "tile " << t;
            // Unlike the one-tile test, this allows a tiny difference, as the two runs may round
            // their floating-point sums differently.
            EXPECT_NEAR(tile["delta_e"].toDouble(),
                        parts[static_cast<std::size_t>(t)]["delta_e"].toArray()[shared - 1].toDouble(),
                        1e-12);
        }
    }
}

TEST_F(MuralCli, BadArgumentsExitTwoWithTheFaultAndTheHelpHintAndWriteNothing) {
    const std::string acs = folder.File("tiles.acs");
    const std::string sheet = folder.File("tiles.pdf");
    struct Case {
        std::vector<std::string> args;
        std::string why;
    };
    // Each case has one fault, and its text must match the whole message between the command's
    // prefix and the help hint. The dash case shows that a word meaning standard input elsewhere
    // is refused for a file to be written.
    const Case cases[] = {
        {{"--tiles", "0x2"}, "--tiles takes CxR, C and R each 1 to 4 (as 2x2), not '0x2'"},
        {{"--tiles", "5x1"}, "--tiles takes CxR, C and R each 1 to 4 (as 2x2), not '5x1'"},
        {{"--tiles", "2x"}, "--tiles takes CxR, C and R each 1 to 4 (as 2x2), not '2x'"},
        {{"--tiles", "2x2x2"}, "--tiles takes CxR, C and R each 1 to 4 (as 2x2), not '2x2x2'"},
        {{}, "--tiles CxR is missing"},
        {{"--tiles", "2x2", "--palette", "17"},
         "--palette takes shared, each or a palette from 1 to 16, not '17'"},
        {{"--tiles", "2x2", "--acs", acs}, "--acs needs --name, which names the tiles"},
        {{"--tiles", "2x2", "--sheet", folder.File("tiles.png")}, "--sheet OUT must end in .pdf"},
        {{"--tiles", "2x2", "--tiles", "1x1"}, "--tiles is given twice"},
        {{"--tiles", "2x2", "--dither", "lots"}, "--dither takes none or diffusion, not 'lots'"},
        {{"--tiles=3x"}, "--tiles takes CxR, C and R each 1 to 4 (as 2x2), not '3x'"},
        {{"--tiles", "2x2", "--acs", "-", "--name", "x"},
         "--acs writes FILE, which cannot be standard input"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"mural", photo};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Asks for a sheet in every case that does not name its own. Without this, finding no PDF
        // afterwards would prove nothing, because none would have been requested.
        if (std::find(args.begin(), args.end(), "--sheet") == args.end()) {
            args.insert(args.end(), {"--sheet", sheet});
        }
        const CliRun run = RunCliProgram(args);
        EXPECT_EQ(run.status, 2) << c.why;
        EXPECT_EQ(run.out, "") << c.why;
        EXPECT_EQ(run.err, "tessellon-cli: mural: " + c.why + "\n" + HelpHint("mural"));
        EXPECT_FALSE(fs::exists(acs)) << c.why;
        EXPECT_FALSE(fs::exists(sheet)) << c.why;
    }
}

// A frame with fewer pixels than cells, or a collection without room for every tile: exit 1, the
// reason, and neither the collection, the sheet nor the JSON written.
TEST_F(MuralCli, AFrameTooSmallOrACollectionWithoutRoomWritesNothing) {
    const std::string sheet = folder.File("tiles.pdf");
    const std::string fresh = folder.File("fresh.acs");
    // Both outputs are requested here, so that the checks for fresh and sheet below mean
    // something. The status is 1 and not 2: the arguments are well formed, and it is the picture
    // that does not fit them.
    CliRun run =
        RunCliProgram({"mural", small, "--tiles", "2x1", "--acs", fresh, "--name", "x", "--sheet", sheet});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tessellon-cli: mural: The part of the picture to convert is 20 x 10 pixels, fewer than the "
              "64 x 32 cells of a 2 x 1 mural: choose fewer tiles or a larger picture.\n");
    // Four tiles across need 4 * 32 = 128 pixels, so 127 is one too few, while the height of 300
    // is ample. The limit holds for the chosen frame, not for the 400-pixel picture around it.
    run = RunCliProgram({"mural", photo, "--tiles", "4x4", "--frame", "0,0,127,300"});
    EXPECT_EQ(run.status, 1) << "a chosen frame too narrow for four tiles across";
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_FALSE(fs::exists(sheet));

    PatternRecord record;
    record.Name = StoreName("kept");
    record.Palette = 1;
    record.Bitmap.fill(0x11);
    // First a full collection, then one with three places free, one fewer than the four tiles
    // need. The second shows that the mural does not add the tiles that would still fit.
    for (const int kept : {kMaxAcsEntries, kMaxAcsEntries - 3}) {
        const std::string acs = folder.File("nearly.acs");
        ASSERT_EQ(WriteAcsFile(acs, std::vector<PatternRecord>(static_cast<std::size_t>(kept), record)),
                  std::nullopt);
        // The bytes are kept to prove that the refused run left the file exactly as it was.
        const std::string before = SlurpFile(acs);
        run = RunCliProgram(
            {"mural", photo, "--tiles", "2x2", "--acs", acs, "--name", "Sky", "--sheet", sheet});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        const int room = kMaxAcsEntries - kept;
        EXPECT_EQ(run.err, "tessellon-cli: " + acs + ": The collection has room for " + std::to_string(room) +
                               " more patterns, and the mural has 4 tiles: nothing was added.\n");
        EXPECT_EQ(SlurpFile(acs), before);
        // The sheet has nothing to do with the room in the collection, yet it must not appear
        // either: the room is checked before any output is written.
        EXPECT_FALSE(fs::exists(sheet));
    }
}

TEST_F(MuralCli, TheTilesAreAppendedToTheCollectionNamedInReadingOrder) {
    const std::string acs = folder.File("mural.acs");
    PatternRecord first;
    first.Name = StoreName("first");
    first.Palette = 2;
    first.Bitmap.fill(0x23);
    // The collection starts with one record, so the test can tell appending from replacing.
    ASSERT_EQ(WriteAcsFile(acs, std::vector<PatternRecord>{first}), std::nullopt);
    const CliRun run = RunCliProgram(
        {"mural", photo, "--tiles", "3x2", "--palette", "each", "--acs", acs, "--name", "Garden at dusk"});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject mural = Parse(run.out);
    // With --palette each there is no shared palette to report, so the mural's own entry is null
    // and the numbers are found in the tiles.
    EXPECT_TRUE(mural["palette"].isNull());
    const CliRun list = RunCliProgram({"acs", "list", acs});
    ASSERT_EQ(list.status, 0) << list.err;
    const QJsonArray records = QJsonDocument::fromJson(QByteArray::fromStdString(list.out)).array();
    ASSERT_EQ(records.size(), 7);
    // Trimmed because a short name may carry the spaces that fill it to 16 characters. The tile
    // names below use all 16 and are compared whole.
    EXPECT_EQ(records[0].toObject()["name"].toString().trimmed(), "first");
    // The name is cut so that the tile's place always fits: "Garden at du" is 12 characters, and a
    // space and "1-1" bring it to 16. The place is row first, then column.
    const char* names[] = {"Garden at du 1-1", "Garden at du 1-2", "Garden at du 1-3",
                           "Garden at du 2-1", "Garden at du 2-2", "Garden at du 2-3"};
    for (int t = 0; t < 6; ++t) {
        // Entry 0 is the record that was there before, so tile t is entry t + 1.
        const QJsonObject record = records[t + 1].toObject();
        const QJsonObject tile = mural["tiles"].toArray()[t].toObject();
        EXPECT_EQ(record["name"].toString().toStdString(), names[t]);
        EXPECT_EQ(record["palette"], tile["palette"]);
        EXPECT_EQ(record["pattern"], tile["pattern"]);
    }
}

TEST_F(MuralCli, TheSheetIsOnePdfWithAnOverviewAndAPagePerTile) {
    // One overview page and one page a tile: 1 + 4 = 5 and 1 + 6 = 7.
    for (const auto& [tiles, pages] : {std::pair{"2x2", 5}, {"3x2", 7}}) {
        const std::string sheet = folder.File(std::string("mural") + tiles + ".pdf");
        // Here --name is given without --acs: it also names the tiles in the sheet's headings.
        const CliRun run =
            RunCliProgram({"mural", photo, "--tiles", tiles, "--name", "Sky", "--sheet", sheet});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string text = PdfText(sheet);
        // Pages are counted by the form feeds in the extracted text, one for each page.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), pages) << tiles;
        EXPECT_NE(text.find("Where each design goes"), std::string::npos);
        EXPECT_LT(text.find("Where each design goes"), text.find("Sky 1-1 \u00B7 row 1, column 1 of"));
        // The headings give columns before rows, as --tiles does, with a multiplication sign in
        // place of the x.
        const std::string size = std::string(tiles) == "2x2" ? "2 \u00D7 2" : "3 \u00D7 2";
        EXPECT_NE(text.find("Sky 1-2 \u00B7 row 1, column 2 of " + size), std::string::npos) << text;
        EXPECT_NE(text.find("Sky 2-2 \u00B7 row 2, column 2 of " + size), std::string::npos) << text;
    }
}

} // namespace
