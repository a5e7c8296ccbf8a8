// Every row reader gives, in every sampling mode, the box Qt's full decode gives, for every kind of
// file it takes, and leaves the others to the full decode.
#include "convert/JpegFixtures.h"
#include "convert/PictureFixtures.h"
#include "convert/StreamedSampling.h"

#include "convert/QtGuiRowReaders.h"

#include <QTemporaryDir>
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

} // namespace
