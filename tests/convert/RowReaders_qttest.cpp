// Every row reader gives, in every sampling mode, the box Qt's full decode gives, for every kind of
// file it takes, and leaves the others to the full decode.
#include "convert/BmpFixtures.h"
#include "convert/JpegFixtures.h"
#include "convert/PictureFixtures.h"
#include "convert/PngFixtures.h"
#include "convert/StreamedSampling.h"

#include "convert/PictureCompleteness.h"
#include "convert/PictureFormats.h"
#include "convert/QtGuiHeldPicture.h"
#include "convert/QtGuiRowReaders.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using fixtures::JpegColours;
using fixtures::JpegKind;
using fixtures::StreamsAsTheFullDecode;

struct Size {
    int width;
    int height;
};

TEST(JpegRowReader, AreaAndFramesGiveTheFullDecodesBoxForEveryLayoutAndCoding) {
    QTemporaryDir dir;
    const JpegColours layouts[] = {JpegColours::Ycc444, JpegColours::Ycc422, JpegColours::Ycc420,
                                   JpegColours::Ycc440, JpegColours::Ycc411, JpegColours::Grey,
                                   JpegColours::Rgb};
    // No multiple of any block, a single row, very wide (where the frame is cropped), just over the box.
    const Size sizes[] = {{1003, 757}, {517, 1}, {4099, 37}, {33, 40}};
    int seed = 1;
    for (const JpegColours colours : layouts) {
        for (const bool progressive : {false, true}) {
            for (const Size size : sizes) {
                JpegKind kind;
                kind.colours = colours;
                kind.progressive = progressive;
                kind.restartRows = seed % 2 ? 0 : 2;
                kind.quality = progressive ? 97 : 85;
                const std::string name = fixtures::JpegKindName(kind) + "-" + std::to_string(size.width) +
                                         "x" + std::to_string(size.height);
                const QString path = dir.filePath(QString::fromStdString(name) + ".jpg");
                ASSERT_TRUE(fixtures::WritePhotoJpeg(path, size.width, size.height, kind, seed++)) << name;
                EXPECT_TRUE(StreamsAsTheFullDecode(path, name)) << name << " was not streamed";
            }
        }
    }
}

// A frame is decoded cropped to its columns: every edge of the crop, against every chroma layout.
TEST(JpegRowReader, AFrameAnywhereAcrossTheRowGivesTheFullDecodesBox) {
    QTemporaryDir dir;
    int seed = 100;
    for (const JpegColours colours : {JpegColours::Ycc420, JpegColours::Ycc422, JpegColours::Ycc411,
                                      JpegColours::Ycc444, JpegColours::Ycc440}) {
        for (const bool progressive : {false, true}) {
            JpegKind kind;
            kind.colours = colours;
            kind.progressive = progressive;
            const std::string name = fixtures::JpegKindName(kind);
            const QString path = dir.filePath(QString::fromStdString(name) + ".jpg");
            ASSERT_TRUE(fixtures::WritePhotoJpeg(path, 1201, 5, kind, seed++)) << name;
            const QImage full = DecodePictureFile(path);
            std::vector<SamplingRequest> requests;
            for (int x = 0; x < 90; x += 7) {
                for (const int width : {33, 40, 64, 129}) {
                    SamplingRequest request;
                    request.options.framing = Framing::ChosenSquare;
                    request.options.sampling = (x / 7) % 2 ? Sampling::AreaAverage : Sampling::SamplePoints;
                    request.options.chosen = FrameRect{x + 300, 1, width, 4};
                    requests.push_back(request);
                    request.options.chosen = FrameRect{1201 - width - x, 0, width, 5};
                    requests.push_back(request);
                }
            }
            for (const SamplingRequest& request : requests) {
                const std::optional<StreamedPicture> streamed =
                    StreamPictureFile(path, std::span(&request, 1));
                ASSERT_TRUE(streamed.has_value()) << name;
                CellBox expected;
                SampleCells(ViewOf(full), false, request.options, expected);
                EXPECT_EQ(streamed->boxes.front(), expected)
                    << name << " frame at " << request.options.chosen->x << " width "
                    << request.options.chosen->width;
            }
        }
    }
}

// Every colour type and bit depth PNG allows, plain and interlaced, with and without transparency
// and a gamma chunk (which Qt keeps as the picture's colour space, its pixels as stored).
TEST(PngRowReader, EveryColourTypeDepthAndInterlaceGivesTheFullDecodesBox) {
    QTemporaryDir dir;
    struct Type {
        int colourType;
        std::vector<int> depths;
        bool transparencyAllowed;
    };
    const Type types[] = {
        {PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}, true}, {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}, false},
        {PNG_COLOR_TYPE_RGB, {8, 16}, true},           {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}, false},
        {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}, true},
    };
    int seed = 0;
    int files = 0;
    for (const Type& type : types) {
        for (const int depth : type.depths) {
            for (const bool transparency : {false, true}) {
                if (transparency && !type.transparencyAllowed) {
                    continue;
                }
                for (const bool interlaced : {false, true}) {
                    for (const double gamma : {0.0, 0.45455, 1.0}) {
                        fixtures::PngKind kind;
                        kind.colourType = type.colourType;
                        kind.depth = depth;
                        kind.transparency = transparency;
                        kind.interlaced = interlaced;
                        kind.gamma = gamma;
                        const std::string name = fixtures::PngKindName(kind);
                        const QString path = dir.filePath(QString::fromStdString(name) + ".png");
                        ASSERT_TRUE(fixtures::WritePng(path, 67 + seed % 5, 45 + seed % 3, kind, seed))
                            << name;
                        ++seed;
                        // Qt's reader keeps a 16-bit colour picture with a transparent colour as three
                        // channels in a four-channel image, part of each row undefined: it is left to
                        // the full decode.
                        const bool qtsOwn =
                            type.colourType == PNG_COLOR_TYPE_RGB && depth == 16 && transparency;
                        const fixtures::Streamed expected{!qtsOwn, !qtsOwn, !qtsOwn};
                        EXPECT_EQ(fixtures::StreamedAsTheFullDecode(path, name), expected) << name;
                        ++files;
                    }
                }
            }
        }
    }
    EXPECT_EQ(files, (10 + 2 + 4 + 2 + 8) * 2 * 3);
}

// Indices past a short palette read as its first colour, as Qt's reader makes them; a picture
// just over the box each way, and a single row and column.
TEST(PngRowReader, ShortPalettesAndOddShapesGiveTheFullDecodesBox) {
    QTemporaryDir dir;
    struct Case {
        fixtures::PngKind kind;
        int width, height;
    };
    fixtures::PngKind shortPalette;
    shortPalette.colourType = PNG_COLOR_TYPE_PALETTE;
    shortPalette.depth = 8;
    shortPalette.paletteSize = 5;
    fixtures::PngKind rgb;
    fixtures::PngKind rgba16;
    rgba16.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    rgba16.depth = 16;
    const Case cases[] = {
        {shortPalette, 300, 70}, {rgb, 33, 33}, {rgb, 1, 400}, {rgba16, 517, 1}, {rgb, 2001, 37}};
    for (const Case& c : cases) {
        const std::string name =
            fixtures::PngKindName(c.kind) + "-" + std::to_string(c.width) + "x" + std::to_string(c.height);
        const QString path = dir.filePath(QString::fromStdString(name) + ".png");
        ASSERT_TRUE(fixtures::WritePng(path, c.width, c.height, c.kind, 3)) << name;
        EXPECT_TRUE(StreamsAsTheFullDecode(path, name)) << name;
    }
}

// An interlaced picture one to nine pixels across or down, where some passes are empty and the rows
// of others hold a pixel or two, and sizes where the cell edges cut pixels in every pass: every mode,
// area sums over the passes included, in each packed depth and in deep and transparent colour.
TEST(PngRowReader, InterlacedPicturesWithEmptyPassesAndCutCellsGiveTheFullDecodesBox) {
    QTemporaryDir dir;
    fixtures::PngKind kinds[4];
    kinds[0].colourType = PNG_COLOR_TYPE_GRAY;
    kinds[0].depth = 1;
    kinds[1].colourType = PNG_COLOR_TYPE_PALETTE;
    kinds[1].depth = 4;
    kinds[1].transparency = true;
    kinds[2].colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    kinds[2].depth = 16;
    kinds[3].colourType = PNG_COLOR_TYPE_GRAY;
    kinds[3].depth = 2;
    kinds[3].transparency = true;
    std::vector<Size> sizes;
    for (int side = 1; side <= 9; ++side) {
        sizes.push_back({side, 71});
        sizes.push_back({83, side});
    }
    sizes.push_back({97, 33});
    sizes.push_back({33, 131});
    int seed = 5;
    for (const Size size : sizes) {
        fixtures::PngKind kind = kinds[static_cast<std::size_t>(seed % 4)];
        kind.interlaced = true;
        const std::string name = fixtures::PngKindName(kind) + "-" + std::to_string(size.width) + "x" +
                                 std::to_string(size.height);
        const QString path = dir.filePath(QString::fromStdString(name) + ".png");
        ASSERT_TRUE(fixtures::WritePng(path, size.width, size.height, kind, seed++)) << name;
        EXPECT_TRUE(StreamsAsTheFullDecode(path, name)) << name;
    }
}

// A picture small enough to be looked at for pixel art is still decoded whole when it is taken in,
// so that the window can offer "Pixel art" for it, whatever the options; the row readers serve its
// re-sampling.
TEST(RowReaders, APictureThatMayBePixelArtIsLookedAtWhole) {
    QTemporaryDir dir;
    QImage art(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width(); ++x) {
            art.setPixel(x, y, ::Varied(x / 8, y / 8));
        }
    }
    PictureOptions area;
    area.sampling = Sampling::AreaAverage;
    for (const char* format : {"PNG", "BMP", "JPEG"}) {
        const QString path = fixtures::Write(dir, QString("art.") + format, art, format);
        ASSERT_FALSE(path.isEmpty()) << format;
        const bool looked = std::string(format) != "JPEG"; // a large JPEG never was
        EXPECT_EQ(TakePictureFile(path).looksLikePixelArt, looked) << format;
        Surface box;
        const HeldPicture held = TakePictureFile(path, false, area, box);
        EXPECT_TRUE(held.looksLikePixelArt) << format;
        Surface again;
        held.Sample(false, area, again);
        EXPECT_EQ(again, box) << format;
    }
}

std::string IntakeFailure(const std::function<void()>& take) {
    try {
        take();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(it was taken in)";
}

// A header claiming a progressive picture within the limit but large (12000 x 12000: 961 MB to
// decode) in a file of a few hundred bytes is refused as cut short before any scan is decoded, in
// every path and mode, in the full decode's words.
TEST(JpegRowReader, ALargeProgressiveHeaderCutShortIsRefusedBeforeItsFirstScan) {
    QTemporaryDir dir;
    QByteArray bytes = fixtures::ReadCommitted("progressive48x32.jpg");
    const qsizetype frame = bytes.indexOf("\xFF\xC2");
    ASSERT_GT(frame, 0);
    for (const qsizetype at : {frame + 5, frame + 7}) {
        bytes[at] = static_cast<char>(12000 >> 8);
        bytes[at + 1] = static_cast<char>(12000 & 0xFF);
    }
    const QString path = fixtures::WriteBytes(dir, "cut.jpg", bytes.left(700));
    const std::string expected = path.toStdString() + ": " +
                                 TruncationOf({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                               static_cast<std::size_t>(700)});
    ASSERT_NE(expected, path.toStdString() + ": ");
    EXPECT_EQ(fixtures::FileDecodeFailure(path), expected);
    EXPECT_EQ(IntakeFailure([&] { TakePictureFile(path); }), expected);
    for (const SamplingRequest& request : fixtures::EveryModeOf(12000, 12000)) {
        Surface box;
        EXPECT_EQ(IntakeFailure([&] { TakePictureFile(path, request.stretchOption, request.options, box); }),
                  expected);
    }
}

// A seed of each reader cut short at every length is refused as the full decode refuses it, with
// its words, or (where the full decode still takes it, a PNG without its last checksum) sampled
// as the full decode samples it, by points and by area.
TEST(RowReaders, EveryCutOfASeedIsTakenOrRefusedAsTheFullDecodeTakesIt) {
    QTemporaryDir dir;
    fixtures::PngKind interlaced;
    interlaced.interlaced = true;
    fixtures::BmpKind bottomUp8;
    bottomUp8.bits = 8;
    fixtures::BmpKind topDown24;
    topDown24.topDown = true;
    fixtures::BmpKind rle8;
    rle8.bits = 8;
    rle8.runLength = true;
    fixtures::BmpKind rle4 = rle8;
    rle4.bits = 4;
    rle4.topDown = true;
    JpegKind progressive;
    progressive.progressive = true;
    const QString seeds[] = {
        [&] {
            const QString path = dir.filePath("seed.png");
            return fixtures::WritePng(path, 41, 35, {}, 1) ? path : QString();
        }(),
        [&] {
            const QString path = dir.filePath("seed-interlaced.png");
            return fixtures::WritePng(path, 34, 33, interlaced, 2) ? path : QString();
        }(),
        fixtures::WriteBytes(dir, "seed8.bmp", fixtures::BmpFile(40, 33, bottomUp8)),
        fixtures::WriteBytes(dir, "seed24.bmp", fixtures::BmpFile(33, 33, topDown24)),
        fixtures::WriteBytes(dir, "seed-rle8.bmp", fixtures::BmpFile(41, 34, rle8)),
        fixtures::WriteBytes(dir, "seed-rle4.bmp", fixtures::BmpFile(36, 35, rle4)),
        [&] {
            const QString path = dir.filePath("seed-progressive.jpg");
            return fixtures::WritePhotoJpeg(path, 48, 40, progressive, 4) ? path : QString();
        }(),
    };
    PictureOptions area;
    area.sampling = Sampling::AreaAverage;
    for (const QString& seed : seeds) {
        ASSERT_FALSE(seed.isEmpty());
        QFile file(seed);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        const QString cut = dir.filePath("cut" + QFileInfo(seed).fileName());
        int refused = 0;
        for (qsizetype length = 1; length < whole.size(); ++length) {
            const std::string name = seed.toStdString() + " cut to " + std::to_string(length);
            ASSERT_FALSE(
                fixtures::WriteBytes(dir, "cut" + QFileInfo(seed).fileName(), whole.left(length)).isEmpty());
            const std::string failure = fixtures::FileDecodeFailure(cut);
            const bool taken = failure == "(it decoded)";
            for (const PictureOptions& options : {PictureOptions{}, area}) {
                Surface box;
                EXPECT_EQ(IntakeFailure([&] { TakePictureFile(cut, false, options, box); }),
                          taken ? "(it was taken in)" : failure)
                    << name;
                if (taken) {
                    Surface expected;
                    SamplePicture(ViewOf(DecodePictureFile(cut)), false, options, expected);
                    EXPECT_EQ(box, expected) << name;
                }
            }
            refused += taken ? 0 : 1;
        }
        EXPECT_GE(refused, whole.size() - 5) << seed.toStdString();
    }
}

// Every depth Qt's BMP reader takes, rows either way, bit fields in a short header and in v4 and v5
// headers, short colour tables and a 1-bit palette whose first colour is the darker.
TEST(BmpRowReader, EveryDepthAndLayoutGivesTheFullDecodesBox) {
    QTemporaryDir dir;
    std::vector<fixtures::BmpKind> kinds;
    for (const int bits : {1, 4, 8, 16, 24, 32}) {
        for (const bool topDown : {false, true}) {
            fixtures::BmpKind kind;
            kind.bits = bits;
            kind.topDown = topDown;
            kinds.push_back(kind);
            if (bits == 16 || bits == 32) {
                for (const int infoSize : {40, 108, 124}) {
                    kind.bitFields = true;
                    kind.infoSize = infoSize;
                    kinds.push_back(kind);
                }
            }
        }
    }
    kinds.push_back({1, false, false, 40, 0, true});
    kinds.push_back({4, false, false, 40, 9});
    kinds.push_back({8, true, false, 40, 200});
    kinds.push_back({24, false, false, 124});
    int n = 0;
    for (const fixtures::BmpKind& kind : kinds) {
        const Size size = n % 3 == 0 ? Size{301, 67} : n % 3 == 1 ? Size{45, 150} : Size{33, 1};
        ++n;
        const std::string name = fixtures::BmpKindName(kind) + "-" + std::to_string(size.width) + "x" +
                                 std::to_string(size.height);
        const QString path = fixtures::WriteBytes(dir, QString::fromStdString(name) + ".bmp",
                                                  fixtures::BmpFile(size.width, size.height, kind));
        ASSERT_FALSE(path.isEmpty()) << name;
        EXPECT_TRUE(StreamsAsTheFullDecode(path, name)) << name;
    }
}

// Run-length coded pictures of both depths, widths odd and even, rows either way, the last row
// ended by the end-of-bitmap code or by an end of line before it, colour tables short of the
// indices, OS/2 2.x, v4 and v5 headers, a single row and a single column; and two files ImageMagick
// wrote.
TEST(BmpRowReader, RunLengthCodedPicturesGiveTheFullDecodesBox) {
    QTemporaryDir dir;
    struct Case {
        int bits, width, height;
        bool topDown, lastEndOfLine;
        int coloursUsed;
        int infoSize = 40;
    };
    std::vector<Case> cases;
    for (const int bits : {8, 4}) {
        for (const int width : {67, 96}) {
            for (const bool topDown : {false, true}) {
                for (const bool lastEndOfLine : {false, true}) {
                    cases.push_back({bits, width, 45, topDown, lastEndOfLine, 0});
                }
            }
        }
        cases.push_back({bits, 301, 1, false, false, 0});
        cases.push_back({bits, 1, 300, false, true, 0});
        cases.push_back({bits, 77, 40, false, false, bits == 8 ? 5 : 3}); // indices past the table
        cases.push_back({bits, 50, 41, false, true, 0, 108});
        cases.push_back({bits, 45, 38, false, false, 0, 64});
        cases.push_back({bits, 41, 50, true, false, 0, 124});
    }
    for (const Case& c : cases) {
        fixtures::BmpKind kind;
        kind.bits = c.bits;
        kind.topDown = c.topDown;
        kind.coloursUsed = c.coloursUsed;
        kind.infoSize = c.infoSize;
        kind.runLength = true;
        const std::string codes =
            fixtures::RunLengthPictureCodes(c.width, c.height, c.bits, c.topDown, c.lastEndOfLine).Coded();
        const std::string name = fixtures::BmpKindName(kind) + (c.lastEndOfLine ? "-lastline-" : "-") +
                                 std::to_string(c.width) + "x" + std::to_string(c.height);
        const QString path = fixtures::WriteBytes(dir, QString::fromStdString(name) + ".bmp",
                                                  fixtures::BmpFile(c.width, c.height, kind, &codes));
        ASSERT_FALSE(path.isEmpty()) << name;
        EXPECT_TRUE(StreamsAsTheFullDecode(path, name)) << name;
    }
    for (const char* committed : {"rle8-imagemagick-90x61.bmp", "rle8-imagemagick-16colours-71x50.bmp"}) {
        EXPECT_TRUE(StreamsAsTheFullDecode(fixtures::CommittedFixture(committed), committed)) << committed;
    }
}

// What a run-length code stream may hold, each case as Qt's reader reads it: streamed when every
// pixel is one some code sets (the box then the full decode's), else left to the full decode.
TEST(BmpRowReader, RunLengthCodesAreReadAsQtReadsThem) {
    QTemporaryDir dir;
    enum class Expect { Streamed, LeftToTheFullDecode, Refused };
    using fixtures::RunLengthCodes;
    using Rows = std::function<void(RunLengthCodes & codes, int stored, const std::vector<int>& indices)>;
    struct Case {
        const char* what;
        int width;
        Expect expect;
        Rows row;                                      // writes stored row `stored`
        std::function<void(RunLengthCodes&)> end = {}; // after the last row; default: end of bitmap
        bool topDown = false;
    };
    constexpr int kHeight = 36;
    auto endOfLine = [](RunLengthCodes& codes, int stored) {
        if (stored < kHeight - 1) {
            codes.EndOfLine();
        }
    };
    auto part = [](const std::vector<int>& indices, int from, int count) {
        return std::vector<int>(indices.begin() + from, indices.begin() + from + count);
    };
    const Case cases[] = {
        {"odd counts, two alternating pixels and absolute runs of every padding", 41, Expect::Streamed,
         [&](RunLengthCodes& c, int s, const std::vector<int>& row) {
             c.Run(3, 0x12 + s).Absolute(part(row, 3, 5)).Run(1, 0x34).Absolute(part(row, 9, 3));
             c.Absolute(part(row, 12, 4)).Absolute(part(row, 16, 6)).Absolute(part(row, 22, 7)).Run(5, 0x56);
             c.Row(part(row, 34, 7));
             endOfLine(c, s);
         }},
        {"the same top-down",
         41,
         Expect::Streamed,
         [&](RunLengthCodes& c, int s, const std::vector<int>& row) {
             c.Run(3, 0x12 + s).Absolute(part(row, 3, 5)).Run(1, 0x34).Absolute(part(row, 9, 3));
             c.Absolute(part(row, 12, 4)).Absolute(part(row, 16, 6)).Absolute(part(row, 22, 7)).Run(5, 0x56);
             c.Row(part(row, 34, 7));
             endOfLine(c, s);
         },
         {},
         true},
        {"a run past the row's end into its padding", 39, Expect::Streamed,
         [&](RunLengthCodes& c, int s, const std::vector<int>& row) {
             c.Row(row).Run(1, 0x77);
             endOfLine(c, s);
         }},
        {"runs past the row's end into the row stored before", 38, Expect::Streamed,
         [&](RunLengthCodes& c, int s, const std::vector<int>& row) {
             if (s == 0) {
                 c.Row(row); // an absolute run is cut short here: next case
             } else if (s % 2) {
                 c.Row(row).Run(5, 0x9A);
             } else {
                 c.Row(part(row, 0, 36)).Absolute({1, 2, 3, 4, 5, 6});
             }
             endOfLine(c, s);
         }},
        {"an absolute run cut short at the first stored row's end", 38, Expect::LeftToTheFullDecode,
         [&](RunLengthCodes& c, int s, const std::vector<int>& row) {
             if (s == 0) {
                 c.Row(part(row, 0, 36)).Absolute({1, 2, 3, 4, 5});
             } else {
                 c.Row(row);
             }
             endOfLine(c, s);
         }},
        {"a move right within a row", 40, Expect::LeftToTheFullDecode,
         [&](RunLengthCodes& c, int s, const std::vector<int>& row) {
             if (s == 3) {
                 c.Row(part(row, 0, 10)).Move(4, 0).Row(part(row, 14, 26));
             } else {
                 c.Row(row);
             }
             endOfLine(c, s);
         }},
        {"a move back from past the row's end, and a move of nothing", 38, Expect::Streamed,
         [&](RunLengthCodes& c, int s, const std::vector<int>& row) {
             c.Row(row).Run(3, 0x45).Move(1, 0).Run(1, 0x0B + s).Move(0, 0);
             endOfLine(c, s);
         }},
        {"a move up past a row", 40, Expect::LeftToTheFullDecode,
         [&](RunLengthCodes& c, int s, const std::vector<int>& row) {
             if (s != 5) {
                 c.Row(row);
             }
             if (s == 4) {
                 c.EndOfLine().Move(0, 1);
             } else {
                 endOfLine(c, s);
             }
         }},
        {"a move past the last row from the last row's start", 40, Expect::Streamed,
         [&](RunLengthCodes& c, int s, const std::vector<int>& row) {
             if (s == kHeight - 1) {
                 c.Move(0, 9);
             }
             c.Row(row);
             endOfLine(c, s);
         }},
        {"a move past the last row from an earlier row", 40, Expect::LeftToTheFullDecode,
         [&](RunLengthCodes& c, int s, const std::vector<int>& row) {
             if (s < 3) {
                 c.Row(row).EndOfLine();
             } else if (s == 3) {
                 c.Row(row).Move(0, 200).Row(row);
             }
         }},
        {"codes past the last row's end of line", 40, Expect::Streamed,
         [&](RunLengthCodes& c, int, const std::vector<int>& row) { c.Row(row).EndOfLine(); },
         [](RunLengthCodes& c) {
             c.EndOfLine().Run(7, 1).Absolute({1, 2, 3}).Move(2, 2).EndOfLine().EndOfBitmap();
         }},
        {"bytes after the end of bitmap", 40, Expect::Streamed,
         [&](RunLengthCodes& c, int s, const std::vector<int>& row) {
             c.Row(row);
             endOfLine(c, s);
         },
         [](RunLengthCodes& c) { c.EndOfBitmap().Run(9, 9).Bytes(std::string(20, '\x03')); }},
        {"an early end of bitmap", 40, Expect::LeftToTheFullDecode,
         [&](RunLengthCodes& c, int s, const std::vector<int>& row) {
             if (s < kHeight / 2) {
                 c.Row(row);
                 endOfLine(c, s);
             }
         }},
        {"a missing end of line", 40, Expect::LeftToTheFullDecode,
         [&](RunLengthCodes& c, int s, const std::vector<int>& row) {
             c.Row(row);
             if (s != 5) {
                 endOfLine(c, s);
             }
         }},
        {"no end of bitmap", 40, Expect::Refused,
         [&](RunLengthCodes& c, int, const std::vector<int>& row) { c.Row(row).EndOfLine(); },
         [](RunLengthCodes&) {}},
    };
    for (const Case& c : cases) {
        for (const int bits : {8, 4}) {
            const std::string name = std::string(c.what) + ", " + std::to_string(bits) + " bits";
            RunLengthCodes codes(bits == 4);
            for (int stored = 0; stored < kHeight; ++stored) {
                const int y = c.topDown ? stored : kHeight - 1 - stored;
                std::vector<int> row;
                for (int x = 0; x < c.width; ++x) {
                    row.push_back(fixtures::RunLengthIndex(x, y, 1 << bits));
                }
                c.row(codes, stored, row);
            }
            if (c.end) {
                c.end(codes);
            } else {
                codes.EndOfBitmap();
            }
            fixtures::BmpKind kind;
            kind.bits = bits;
            kind.topDown = c.topDown;
            kind.runLength = true;
            const QString path = fixtures::WriteBytes(
                dir, "codes.bmp", fixtures::BmpFile(c.width, kHeight, kind, &codes.Coded()));
            ASSERT_FALSE(path.isEmpty()) << name;
            switch (c.expect) {
            case Expect::Streamed:
                EXPECT_TRUE(StreamsAsTheFullDecode(path, name)) << name;
                break;
            case Expect::LeftToTheFullDecode:
                EXPECT_EQ(fixtures::StreamedAsTheFullDecode(path, name), fixtures::Streamed{}) << name;
                break;
            case Expect::Refused: {
                const std::vector<SamplingRequest> every = fixtures::EveryModeOf(c.width, kHeight);
                EXPECT_FALSE(StreamPictureFile(path, every).has_value()) << name;
                const std::string failure = fixtures::FileDecodeFailure(path);
                EXPECT_NE(failure, "(it decoded)") << name;
                Surface box;
                EXPECT_EQ(IntakeFailure([&] { TakePictureFile(path, false, {}, box); }), failure) << name;
                break;
            }
            }
        }
    }
}

// A progressive header of a few hundred bytes claiming a picture whose coefficient buffers and
// pixels together pass the allocation limit is refused before any scan is decoded, in every path.
TEST(JpegRowReader, AProgressiveHeaderClaimingMoreThanTheLimitIsRefusedWithItsMemory) {
    QTemporaryDir dir;
    struct Case {
        const char* what;
        char lumaSampling; // 0x22: chroma in half each way; 0x11: full
        std::uint64_t blocks;
    };
    const std::uint64_t luma = 2048ull * 2048ull; // 8 x 8 blocks of a 16384 x 16384 component
    const Case cases[] = {{"420", '\x22', luma + 2 * luma / 4}, {"444", '\x11', 3 * luma}};
    for (const Case& c : cases) {
        QByteArray bytes = fixtures::ReadCommitted("progressive48x32.jpg");
        const qsizetype frame = bytes.indexOf("\xFF\xC2");
        ASSERT_GT(frame, 0);
        for (const qsizetype at : {frame + 5, frame + 7}) {
            bytes[at] = '\x40'; // 16384, the largest side taken
            bytes[at + 1] = '\x00';
        }
        bytes[frame + 11] = c.lumaSampling;
        const QString path = fixtures::WriteBytes(dir, QString(c.what) + ".jpg", bytes.left(700));
        const std::string expected =
            path.toStdString() + ": " +
            *DecoderMemoryRefusal(16384, 16384, 16384ull * 16384ull * 4 + c.blocks * 128);
        EXPECT_EQ(fixtures::FileDecodeFailure(path), expected) << c.what;
        EXPECT_EQ(IntakeFailure([&] { TakePictureFile(path); }), expected) << c.what;
        for (const SamplingRequest& request : fixtures::EveryModeOf(16384, 16384)) {
            Surface box;
            EXPECT_EQ(
                IntakeFailure([&] { TakePictureFile(path, request.stretchOption, request.options, box); }),
                expected)
                << c.what;
        }
    }
}

} // namespace
