// `tessellon-cli convert` and the main window give the same sample and patterns for the same picture
// and options.
#include "convert/PictureFixtures.h"
#include "support/AppFixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The command-line program is built beside the window tests: <build>/src next to <build>/tests.
QString CliPath() {
    // Starts from the folder of the running test program, not the working directory. The path is
    // made absolute without a check that the file exists, so the tests assert that first.
    return QFileInfo(QCoreApplication::applicationDirPath() + "/../src/tessellon-cli").absoluteFilePath();
}

// Failures are recorded without stopping. If the output is not valid JSON the result is an empty
// object, and the size checks in ExpectSameAsWindow then fail.
QJsonObject RunConvert(const QStringList& args) {
    QProcess cli;
    // The arguments go to the program as a list, without a shell, so a path with spaces stays in
    // one piece.
    cli.start(CliPath(), QStringList{"convert"} + args);
    EXPECT_TRUE(cli.waitForFinished(30000)) << CliPath().toStdString();
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
}

void ExpectSameAsWindow(const QJsonObject& json, const MainWindowModel& window) {
    const QJsonArray original = json["original"].toArray();
    ASSERT_EQ(original.size(), 32);
    for (int y = 0; y < 32; ++y) {
        QString row;
        for (int x = 0; x < 32; ++x) {
            // Padded to six digits, so a colour with little or no red keeps its leading zeros:
            // 00FF10, not FF10.
            row +=
                QString("%1").arg(RrggbbFromPacked(window.Original.Pixel(x, y)), 6, 16, QChar('0')).toUpper();
        }
        EXPECT_EQ(original[y].toString(), row) << "row " << y;
    }
    const QJsonArray patterns = json["patterns"].toArray();
    ASSERT_EQ(patterns.size(), 16);
    for (int p = 1; p <= 16; ++p) {
        QString pattern;
        for (int r = 1; r <= 32; ++r) {
            for (int c = 1; c <= 32; ++c) {
                // An index from 1 to 15 is one hex digit, so a pattern has 1024 characters, and
                // row 2, column 3 is at position 32 + 2 = 34.
                pattern += QString::number(window.Converted(r, c, p), 16).toUpper();
            }
        }
        EXPECT_EQ(patterns[p - 1].toString(), pattern) << "palette " << p;
    }
    EXPECT_EQ(json["message"].toString().toStdString(), window.BestText);
}

void Click(frmMain& w, const char* name) {
    // A point near the top left corner instead of the widget's centre, which QTest would take by
    // default.
    QTest::mouseClick(w.Control(name), Qt::LeftButton, {}, QPoint(5, 5));
}

struct Photos {
    // Must stay the first member: the two pictures below are written into it as they are
    // initialised. The folder is deleted with this object, which therefore has to outlive each use
    // of the paths.
    QTemporaryDir dir;
    QString photo = fixtures::Write(dir, "photo.jpg", fixtures::Photo(640, 480), "JPG");
    QString small = fixtures::Write(dir, "small.png", fixtures::Varied(24, 18), "PNG");
};

TEST(ConvertCommandMatchesWindow, ClosestOnAPhotoWithTheDefaults) {
    ASSERT_TRUE(QFileInfo::exists(CliPath())) << "build tessellon-cli first: " << CliPath().toStdString();
    Photos photos;
    AppFixture f;
    // The answer has to be queued before the click that asks for a file.
    f.platform.openAnswers.push_back(photos.photo.toStdString());
    QTest::mouseClick(f.main->Control("picTureD0"), Qt::LeftButton, {}, QPoint(5, 5));
    Click(*f.main, "cmdClosest");
    ASSERT_TRUE(f.platform.messages.isEmpty());
    // Only the path is passed, so this also compares the command's defaults with the window's.
    const QJsonObject json = RunConvert({photos.photo});
    EXPECT_EQ(json["width"].toInt(), 640);
    EXPECT_EQ(json["height"].toInt(), 480);
    ExpectSameAsWindow(json, f.main->Model());
}

TEST(ConvertCommandMatchesWindow, StretchedWithAnotherColourSetAndExclusions) {
    ASSERT_TRUE(QFileInfo::exists(CliPath())) << "build tessellon-cli first: " << CliPath().toStdString();
    Photos photos;
    // One picture is smaller than the 32 x 32 box and the other larger, so stretching is checked
    // both ways.
    for (const QString& picture : {photos.small, photos.photo}) {
        AppFixture f;
        frmMain& w = *f.main;
        Click(w, "optOrvane");
        Click(w, "optStretch");
        // ColorValid takes the colour first and --exclude the palette first, so (12, 3) here is
        // 3:12 below.
        f.module.ColorValid(12, 3) = 0;
        f.module.ColorValid(1, 16) = 0;
        f.platform.openAnswers.push_back(picture.toStdString());
        QTest::mouseClick(w.Control("picTureD0"), Qt::LeftButton, {}, QPoint(5, 5));
        Click(w, "cmdClosest");
        const QJsonObject json = RunConvert(
            {picture, "--fit", "stretch", "--colors", "orvanes", "--exclude", "3:12", "--exclude", "16:1"});
        SCOPED_TRACE(picture.toStdString());
        ExpectSameAsWindow(json, w.Model());
    }
}

TEST(ConvertCommandMatchesWindow, SpecklyWithTheSameSeed) {
    ASSERT_TRUE(QFileInfo::exists(CliPath())) << "build tessellon-cli first: " << CliPath().toStdString();
    Photos photos;
    AppFixture f;
    // Put in place before the conversion, with no draws made from it yet: a single extra draw
    // would shift the choices in all the cells after it.
    f.module.Random = std::make_unique<MersenneRandom>(1234); // as --seed 1234 seeds the command's generator
    f.platform.openAnswers.push_back(photos.photo.toStdString());
    QTest::mouseClick(f.main->Control("picTureD0"), Qt::LeftButton, {}, QPoint(5, 5));
    Click(*f.main, "cmdClosestTwo");
    ExpectSameAsWindow(RunConvert({photos.photo, "--method", "speckly", "--seed", "1234"}), f.main->Model());
}

} // namespace
