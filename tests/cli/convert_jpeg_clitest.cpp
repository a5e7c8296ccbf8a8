// `tessellon-cli convert` prints the same JSON, byte for byte, whether a picture comes as a JPEG read
// only at the stretch's rows or as a lossless copy of its full decode: the road a picture takes never
// shows in the result.
#include "../convert/JpegFixtures.h"
#include "../convert/PictureFixtures.h"

#include "CliProcess.h"
#include "convert/QtGuiPictureDecoder.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

using fixtures::JpegColours;
using fixtures::JpegKind;

// The picture's full decode, written where only the full decoder reads it.
QString LosslessTwin(const QTemporaryDir& dir, const QString& path) {
    const QString twin = dir.filePath(QFileInfo(path).completeBaseName() + "-twin.bmp");
    RaisePictureAllocationLimit(); // as tessellon-cli does at start: the 100-megapixel photo decodes
    return DecodePictureFile(path).save(twin, "BMP") ? twin : QString();
}

void ExpectSameJsonAsTwin(const QTemporaryDir& dir, const QString& path) {
    const QString twin = LosslessTwin(dir, path);
    ASSERT_FALSE(twin.isEmpty()) << path.toStdString();
    for (const char* fit : {"center", "stretch"}) {
        const CliRun run = RunCliProgram({"convert", path.toStdString(), "--fit", fit});
        const CliRun twinRun = RunCliProgram({"convert", twin.toStdString(), "--fit", fit});
        ASSERT_EQ(run.status, 0) << path.toStdString() << ": " << run.err;
        EXPECT_EQ(run.out, twinRun.out) << path.toStdString() << " --fit " << fit;
    }
    QFile::remove(twin);
}

TEST(ConvertCliJpeg, EveryPictureUnderTestsGivesTheJsonOfItsFullDecode) {
    QTemporaryDir dir;
    int pictures = 0;
    QDirIterator committed(TESSELLON_SOURCE_DIR "/tests",
                           {"*.jpg", "*.jpeg", "*.gif", "*.bmp", "*.png", "*.ico"}, QDir::Files,
                           QDirIterator::Subdirectories);
    while (committed.hasNext()) {
        ExpectSameJsonAsTwin(dir, committed.next());
        ++pictures;
    }
    EXPECT_GE(pictures, 1);
    // The pictures the tests write, and JPEGs of every layout and coding.
    ExpectSameJsonAsTwin(dir, fixtures::Write(dir, "photo.jpg", fixtures::Photo(400, 300), "JPG"));
    ExpectSameJsonAsTwin(dir, fixtures::Write(dir, "banner.png", fixtures::Varied(100, 40), "PNG"));
    ExpectSameJsonAsTwin(dir, fixtures::Write(dir, "wide.bmp", fixtures::Varied(33, 10), "BMP"));
    for (const JpegColours colours : {JpegColours::Ycc420, JpegColours::Ycc422, JpegColours::Grey}) {
        for (const bool progressive : {false, true}) {
            JpegKind kind;
            kind.colours = colours;
            kind.progressive = progressive;
            const QString path = dir.filePath(QString::fromStdString(fixtures::JpegKindName(kind)) + ".jpg");
            ASSERT_TRUE(fixtures::WritePhotoJpeg(path, 1601, 1203, kind));
            ExpectSameJsonAsTwin(dir, path);
        }
    }
}

// The benchmark's photos: 18 megapixels progressive and baseline at quality 97, 100 megapixels.
TEST(ConvertCliJpeg, LargePhotosGiveTheJsonOfTheirFullDecode) {
    QTemporaryDir dir;
    for (const fixtures::LargePhoto& photo : fixtures::kLargePhotos) {
        const QString path = dir.filePath(photo.name);
        ASSERT_TRUE(photo.Write(path));
        ExpectSameJsonAsTwin(dir, path);
        QFile::remove(path);
    }
}

} // namespace
