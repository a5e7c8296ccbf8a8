// The GIF row reader gives, in every sampling mode, the box Qt's full decode gives for every first
// frame it reads, and leaves the others to the full decode.
#include "convert/GifFixtures.h"
#include "convert/PictureFixtures.h"
#include "convert/StreamedSampling.h"

#include "convert/QtGuiHeldPicture.h"
#include "convert/QtGuiRowReaders.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fixtures::GifKind;
using fixtures::StreamsAsTheFullDecode;

GifKind Kind(std::initializer_list<void (*)(GifKind&)> changes) {
    GifKind kind;
    for (auto change : changes) {
        change(kind);
    }
    return kind;
}

TEST(GifRowReader, EveryFirstFrameItReadsGivesTheFullDecodesBoxInEveryMode) {
    QTemporaryDir dir;
    const GifKind kinds[] = {
        Kind({}),
        Kind({[](GifKind& k) { k.colourBits = 2; }}),
        Kind({[](GifKind& k) { k.colourBits = 5; }}),
        Kind({[](GifKind& k) { k.transparent = 4; }}),
        Kind({[](GifKind& k) { k.global = false, k.local = true; }}),
        Kind({[](GifKind& k) { k.local = true, k.transparent = 200; }}),
        Kind({[](GifKind& k) { k.animated = true; }}),
        Kind({[](GifKind& k) { k.endCode = false; }}),
        // A frame smaller than the screen, over the background, transparency, or nothing.
        Kind({[](GifKind& k) { k.left = 17, k.top = 9, k.width = 120, k.height = 101; }}),
        Kind({[](GifKind& k) { k.left = 17, k.top = 9, k.width = 120, k.height = 101, k.transparent = 2; }}),
        Kind({[](GifKind& k) { k.left = 0, k.top = 40, k.width = 200, k.height = 3, k.background = 255; }}),
        Kind({[](GifKind& k) {
            k.left = 5, k.top = 0, k.width = 30, k.height = 150, k.colourBits = 3, k.background = 200;
        }}),
        Kind({[](GifKind& k) {
            k.left = 50, k.top = 50, k.width = 60, k.height = 60, k.global = false, k.local = true,
            k.transparent = 1;
        }}),
        Kind({[](GifKind& k) { k.left = 50, k.top = 50, k.width = 60, k.height = 60, k.global = false; }}),
        // A screen far larger than its first frame.
        Kind({[](GifKind& k) {
            k.screenWidth = 5000, k.screenHeight = 40, k.left = 3, k.width = 250, k.height = 40;
        }}),
        // A code stream that stops short of the frame's last pixel.
        Kind({[](GifKind& k) { k.coded = 0.37; }}),
        Kind({[](GifKind& k) { k.coded = 0.37, k.endCode = false; }}),
        Kind({[](GifKind& k) { k.coded = 0.5, k.left = 17, k.top = 9, k.width = 120, k.height = 101; }}),
        Kind({[](GifKind& k) {
            k.coded = 0.0, k.left = 17, k.top = 9, k.width = 120, k.height = 101, k.transparent = 2;
        }}),
        // Wide enough for the code table to fill and clear again.
        Kind({[](GifKind& k) { k.screenWidth = 1501, k.screenHeight = 77; }}),
        Kind({[](GifKind& k) { k.screenWidth = 33, k.screenHeight = 2; }}),
    };
    std::uint32_t seed = 1;
    for (const GifKind& kind : kinds) {
        const std::string name = fixtures::GifKindName(kind);
        const QString path = dir.filePath(QString::fromStdString(name) + ".gif");
        ASSERT_TRUE(fixtures::WriteGif(path, kind, seed++)) << name;
        EXPECT_TRUE(StreamsAsTheFullDecode(path, name)) << name << " was not streamed";
    }
}

TEST(GifRowReader, InterlacedFramesAndSmallPicturesGoToTheFullDecode) {
    QTemporaryDir dir;
    const GifKind kinds[] = {
        Kind({[](GifKind& k) { k.interlaced = true; }}),
        Kind({[](GifKind& k) { k.interlaced = true, k.animated = true, k.transparent = 0; }}),
        Kind({[](GifKind& k) { k.screenWidth = 30, k.screenHeight = 20; }}),
    };
    const SamplingRequest stretch;
    for (const GifKind& kind : kinds) {
        const std::string name = fixtures::GifKindName(kind);
        const QString path = dir.filePath(QString::fromStdString(name) + ".gif");
        ASSERT_TRUE(fixtures::WriteGif(path, kind)) << name;
        EXPECT_FALSE(StreamPictureFile(path, std::span(&stretch, 1))) << name;
        Surface box;
        TakePictureFile(path, false, PictureOptions{}, box);
        EXPECT_EQ(box, fixtures::SampledFile(path, false)) << name;
    }
}

// Cut short anywhere, a file the full decode refuses is never streamed, and one it takes (cut after
// a whole image) gives its box.
TEST(GifRowReader, AFileCutShortIsStreamedOnlyWhereTheFullDecodeTakesIt) {
    QTemporaryDir dir;
    GifKind kind;
    kind.screenWidth = 60;
    kind.screenHeight = 40;
    kind.animated = true;
    kind.transparent = 3;
    const QString whole = dir.filePath("whole.gif");
    ASSERT_TRUE(fixtures::WriteGif(whole, kind));
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const SamplingRequest stretch;
    ASSERT_TRUE(StreamPictureFile(whole, std::span(&stretch, 1)));
    int streamedCuts = 0;
    for (qsizetype cut = 0; cut + 1 < bytes.size(); ++cut) {
        const QString path = fixtures::WriteBytes(dir, "cut.gif", bytes.left(cut));
        const std::optional<StreamedPicture> streamed = StreamPictureFile(path, std::span(&stretch, 1));
        const std::string refusal = fixtures::FileDecodeFailure(path);
        if (refusal != "(it decoded)") {
            EXPECT_FALSE(streamed) << "cut at " << cut << " of " << bytes.size() << ": " << refusal;
        } else if (streamed) {
            ++streamedCuts;
            EXPECT_EQ(streamed->boxes.front().Tile(0, 0), fixtures::SampledFile(path, false))
                << "cut at " << cut;
        }
    }
    // Only the cuts after the first frame, where the second has not begun.
    EXPECT_EQ(streamedCuts, 2);
}

} // namespace
