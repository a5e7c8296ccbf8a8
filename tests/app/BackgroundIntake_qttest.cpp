#include "convert/PictureFixtures.h"
#include "support/MainWindowFixture.h"

#include "app/StatusText.h"
#include "convert/Conversion.h"
#include "convert/IntakeCost.h"
#include "convert/QtGuiPictureHeader.h"
#include "convert/Sampling.h"

#include "convert/Conversion.h"
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

constexpr const char* kFailure = "Something isn't right with the file name, file itself, or clipboard data.";

// One large picture, written once for every test here: PNG decodes slowest of the formats, so a
// picture of a few megapixels is already one the window takes in on the worker thread.
struct LargePictures {
    QTemporaryDir dir;
    QString large = fixtures::Write(dir, "large.png", fixtures::Photo(2800, 2000), "PNG");
    QString cut = fixtures::WriteCutShort(dir, "cut.png", large, 0.6);
    QString small = fixtures::Write(dir, "small.png", fixtures::Varied(90, 60), "PNG");
    QString settings = dir.filePath("tessellon.ini");
};

const LargePictures& Pictures() {
    static const LargePictures pictures;
    return pictures;
}

void ShowActive(QtMainWindow& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A left click on the "Original" box, with the open dialog answering `path`.
void ClickOpen(MainWindowFixture& f, const QString& path) {
    f.platform.openAnswers.push_back(path.toStdString());
    QTest::mouseClick(f.Form().Control("picTureD0"), Qt::LeftButton, {}, QPoint(5, 5));
}

// Lets every worker end and whatever it sent back reach the window.
void LetWorkersEnd() {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

bool ShowsBusyCursor() {
    return QApplication::overrideCursor() != nullptr &&
           QApplication::overrideCursor()->shape() == Qt::BusyCursor;
}

QProgressBar* Progress(const MainWindowFixture& f) {
    return f.window->findChild<QProgressBar*>("intakeProgress");
}

Surface AreaSampled(const QString& path) {
    PictureOptions area;
    area.sampling = Sampling::AreaAverage;
    Surface box;
    const QImage decoded = DecodePictureFile(path);
    SamplePicture(ViewOf(decoded), false, area, box);
    return box;
}

TEST(BackgroundIntake, TheLargePictureIsOneThatTakesLongAndTheSmallOneIsNot) {
    const std::optional<PictureHeader> large = ReadPictureHeader(Pictures().large);
    ASSERT_TRUE(large);
    EXPECT_EQ(large->width, 2800u);
    EXPECT_EQ(large->height, 2000u);
    EXPECT_TRUE(IntakeTakesLong(*large, false));
    const std::optional<PictureHeader> small = ReadPictureHeader(Pictures().small);
    ASSERT_TRUE(small);
    EXPECT_FALSE(IntakeTakesLong(*small, true));
}

TEST(BackgroundIntake, ALongIntakeRunsOnTheWorkerWithABusyCursorAndEndsOnTheWindowsThread) {
    MainWindowFixture f(Pictures().settings);
    ShowActive(*f.window);
    const Surface before = f.Form().Model().Original;
    ClickOpen(f, Pictures().large);

    // The click has returned while the picture is still being read.
    ASSERT_TRUE(f.Form().IsTakingIn());
    EXPECT_EQ(f.Form().Model().Original, before);
    EXPECT_TRUE(ShowsBusyCursor());
    EXPECT_TRUE(Progress(f)->isVisible());
    EXPECT_EQ(f.window->LastEvent().toStdString(), PictureTakingInText("large.png", 2800, 2000));

    QTRY_VERIFY_WITH_TIMEOUT(!f.Form().IsTakingIn(), 20000);
    EXPECT_TRUE(f.platform.messages.isEmpty()) << f.platform.messages.join(" / ").toStdString();
    EXPECT_EQ(f.Form().Model().Original, fixtures::SampledFile(Pictures().large, false));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Progress(f)->isVisible());
    EXPECT_EQ(f.window->LastEvent().toStdString(), PictureOpenedText("large.png"));
    EXPECT_EQ(f.window->RecentPictures().value(0), Pictures().large);
}

TEST(BackgroundIntake, EscStopsItAndNothingChanges) {
    MainWindowFixture f(Pictures().settings + ".esc");
    ShowActive(*f.window);
    ClickOpen(f, Pictures().small);
    const Surface before = f.Form().Model().Original;
    const QStringList recent = f.window->RecentPictures();

    ClickOpen(f, Pictures().large);
    ASSERT_TRUE(f.Form().IsTakingIn());
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    EXPECT_FALSE(f.Form().IsTakingIn());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Progress(f)->isVisible());
    EXPECT_EQ(f.window->LastEvent().toStdString(), PictureIntakeCancelledText());

    // The worker's outcome, when it comes, is dropped.
    LetWorkersEnd();
    EXPECT_EQ(f.Form().Model().Original, before);
    EXPECT_EQ(f.window->RecentPictures(), recent);
    EXPECT_TRUE(f.platform.messages.isEmpty());
    // The held picture is still the small one: another button samples it again, stretched now.
    QTest::mouseClick(f.Form().Control("optStretch"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(f.Form().Control("picTureD0"), Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(f.Form().Model().Original, fixtures::SampledFile(Pictures().small, true));
    // Esc with nothing being taken in does nothing.
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    EXPECT_EQ(f.window->LastEvent().toStdString(), PictureSampledText(PictureArrival::SampledAgain));
}

TEST(BackgroundIntake, ANewerIntakeReplacesTheOneStillRunning) {
    MainWindowFixture f(Pictures().settings + ".newer");
    ShowActive(*f.window);
    ClickOpen(f, Pictures().large);
    ASSERT_TRUE(f.Form().IsTakingIn());
    ClickOpen(f, Pictures().small); // small enough to be taken in at once
    EXPECT_FALSE(f.Form().IsTakingIn());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    LetWorkersEnd();
    EXPECT_EQ(f.Form().Model().Original, fixtures::SampledFile(Pictures().small, false));
    EXPECT_EQ(f.window->RecentPictures().value(0), Pictures().small);
}

TEST(BackgroundIntake, AFileThatFailsOnTheWorkerTakesTheErrorPath) {
    MainWindowFixture f(Pictures().settings + ".cut");
    ShowActive(*f.window);
    const Surface before = f.Form().Model().Original;
    ClickOpen(f, Pictures().cut);
    ASSERT_TRUE(f.Form().IsTakingIn());
    QTRY_VERIFY_WITH_TIMEOUT(!f.Form().IsTakingIn(), 20000);
    ASSERT_EQ(f.platform.messages.size(), 2);
    EXPECT_EQ(f.platform.messages[0], kFailure);
    EXPECT_EQ(f.platform.messages[1].toStdString(), fixtures::FileDecodeFailure(Pictures().cut));
    EXPECT_EQ(f.Form().Model().Original, before);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(BackgroundIntake, OptionsChangedMeanwhileAreTheOnesThePictureIsSampledWith) {
    MainWindowFixture f(Pictures().settings + ".options");
    ShowActive(*f.window);
    ClickOpen(f, Pictures().large);
    ASSERT_TRUE(f.Form().IsTakingIn());
    QMenu* menu = f.window->menuBar()->actions()[2]->menu();
    for (QAction* action : menu->actions()) {
        if (action->text() == "&Area average") {
            action->trigger();
        }
    }
    ASSERT_EQ(f.Form().Model().Picture.sampling, Sampling::AreaAverage);
    // The first read, sampled by points, is read again with the area average.
    QTRY_VERIFY_WITH_TIMEOUT(!f.Form().IsTakingIn(), 20000);
    EXPECT_EQ(f.Form().Model().Original, AreaSampled(Pictures().large));
    EXPECT_EQ(f.Form().Model().Picture.sampling, Sampling::AreaAverage);
}

QAction* PictureMenuItem(const MainWindowFixture& f, const char* text) {
    QMenu* menu = f.window->menuBar()->actions()[2]->menu();
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    ADD_FAILURE() << "no item " << text;
    return menu->menuAction();
}

// A large picture is held as its stretch and its file: sampling it otherwise reads the file again,
// on the worker thread too, and redoes the results shown when it is done.
TEST(BackgroundIntake, NewPictureOptionsReadALargePictureAgainOnTheWorker) {
    MainWindowFixture f(Pictures().settings + ".again");
    ShowActive(*f.window);
    ClickOpen(f, Pictures().large);
    QTRY_VERIFY_WITH_TIMEOUT(!f.Form().IsTakingIn(), 20000);
    QTest::mouseClick(f.Form().Control("cmdClosest"), Qt::LeftButton, {}, QPoint(5, 5));
    const Surface byPoints = f.Form().Model().Original;
    const ConvertedTable convertedByPoints = f.Form().Model().Converted;

    PictureMenuItem(f, "&Area average")->trigger();
    ASSERT_TRUE(f.Form().IsTakingIn());
    EXPECT_EQ(f.Form().Model().Original, byPoints);
    EXPECT_TRUE(ShowsBusyCursor());
    QTRY_VERIFY_WITH_TIMEOUT(!f.Form().IsTakingIn(), 20000);
    EXPECT_EQ(f.Form().Model().Original, AreaSampled(Pictures().large));
    EXPECT_FALSE(f.Form().Model().Converted == convertedByPoints) << "the results shown are redone";
    EXPECT_TRUE(f.Form().Control("lblPictureOptions")->isVisible());

    // Esc while it is read again: the box, the results and the options stay, the menu with them.
    const Surface byArea = f.Form().Model().Original;
    const ConvertedTable convertedByArea = f.Form().Model().Converted;
    PictureMenuItem(f, "Square from the &middle")->trigger();
    ASSERT_TRUE(f.Form().IsTakingIn());
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    LetWorkersEnd();
    EXPECT_EQ(f.Form().Model().Original, byArea);
    EXPECT_TRUE(f.Form().Model().Converted == convertedByArea);
    EXPECT_EQ(f.Form().Model().Picture.framing, Framing::WholePicture);
    EXPECT_TRUE(PictureMenuItem(f, "&Whole picture")->isChecked());
    EXPECT_TRUE(PictureMenuItem(f, "&Area average")->isChecked());
}

} // namespace
