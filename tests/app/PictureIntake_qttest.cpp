/*
 * Drives the form with simulated clicks and compares its model, its screen image and the clipboard
 * with values worked out separately. The PictureIntake tests follow a picture from a button press
 * on the "Original" box to the 32 by 32 Original surface; the PictureConversion tests go on to the
 * sixteen previews. The fixture's platform object takes the system's place: it hands out queued
 * file names, collects messages and holds the clipboard picture. A dialog's answer must therefore
 * be queued before the click that opens it.
 */
#include "convert/PictureFixtures.h"
#include "support/AppFixture.h"

#include "app/MainWindowConversion.h"
#include "app/QtPictureIntake.h"
#include "convert/PaletteRanking.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/Sampling.h"
#include "dialogs/CdlgEx.h"
#include "widgets/SurfaceWidget.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTransform>
#include <gtest/gtest.h>
#include <map>

namespace {

// A failed intake shows this text first and a second message with the particular cause after it.
constexpr const char* kFailure = "Something isn't right with the file name, file itself, or clipboard data.";
constexpr PackedColor kWhite = PackColor(255, 255, 255);

// The point is in the control's own coordinates, near its top left corner.
void Press(frmMain& w, const std::string& name, Qt::MouseButton button) {
    QTest::mouseClick(w.Control(name), button, {}, QPoint(5, 5));
}

// Opens `path` through the "Original" box, as a left click with the dialog answering it.
void OpenPicture(AppFixture& f, const QString& path) {
    // One answer serves one dialog; with none queued, the dialog counts as cancelled.
    f.platform.openAnswers.push_back(path.toStdString());
    Press(*f.main, "picTureD0", Qt::LeftButton);
}

using fixtures::FileDecodeFailure;
using fixtures::SampledFile;
using fixtures::SampledImage;

// The box's pixel (x, y) as shown on screen: the widget draws it inside a one-pixel frame.
PackedColor ShownPixel(QWidget* box, int x, int y) {
    // With a box 34 pixels wide the scale is (34 - 2) / 32 = 1, so box pixel 16 is read at 17.
    // grab() paints the widget anew for the reading.
    const QRgb shown =
        box->grab().toImage().pixel(1 + x * (box->width() - 2) / 32, 1 + y * (box->height() - 2) / 32);
    return PackColor(qRed(shown), qGreen(shown), qBlue(shown));
}

// The callers press the box again after this, so that the held picture is sampled with the new
// choice.
void ChooseStretch(frmMain& w, bool stretch) {
    QTest::mouseClick(w.Control(stretch ? "optStretch" : "optCenter"), Qt::LeftButton, {}, QPoint(5, 5));
}

// The sizes lie around the box's 32: exactly 32, just below at 31, small at 20 by 10, and 33 by 10
// as one over in a single direction. The paths are good only while this object lives, because its
// directory goes with it.
struct Pictures {
    QTemporaryDir dir;
    QString square32, odd31, wide20x10, wide33x10, banner100x40, tiny1x1, icon, photo;
    Pictures() {
        square32 = fixtures::Write(dir, "square32.bmp", fixtures::Varied(32, 32), "BMP");
        // The conversion gives the picture an alpha channel; without one the transparent pixel
        // couldn't be stored.
        QImage odd = fixtures::Varied(31, 31).convertToFormat(QImage::Format_ARGB32);
        odd.setPixel(3, 4, qRgba(0, 0, 0, 0)); // transparent: white in the box
        odd31 = fixtures::Write(dir, "odd31.png", odd, "PNG");
        // Qt reads GIF but doesn't write it, so this picture comes from a ready-made file.
        wide20x10 = fixtures::CommittedFixture("wide20x10.gif");
        wide33x10 = fixtures::Write(dir, "wide33x10.bmp", fixtures::Varied(33, 10), "BMP");
        banner100x40 = fixtures::Write(dir, "banner100x40.png", fixtures::Varied(100, 40), "PNG");
        tiny1x1 = fixtures::Write(dir, "tiny1x1.bmp", fixtures::Varied(1, 1), "BMP");
        icon = fixtures::Write(dir, "icon16.ico", fixtures::Varied(16, 16), "ICO");
        photo = fixtures::Write(dir, "photo.jpg", fixtures::Photo(400, 300), "JPG");
    }
};

TEST(PictureIntake, ALeftClickOpensThePictureFilterAndTakesThePictureIn) {
    Pictures pictures;
    const QString all[] = {pictures.square32,     pictures.odd31,   pictures.wide20x10, pictures.wide33x10,
                           pictures.banner100x40, pictures.tiny1x1, pictures.icon,      pictures.photo};
    // One fixture serves all the pictures, so that each dialog can be checked for the path the one
    // before left behind.
    AppFixture f;
    f.main->show();
    for (const QString& path : all) {
        ASSERT_FALSE(path.isEmpty());
        f.dialog.CancelError = true; // the intake sets it false itself
        OpenPicture(f, path);
        EXPECT_TRUE(f.platform.messages.isEmpty())
            << path.toStdString() << ": " << f.platform.messages.join(" / ").toStdString();
        EXPECT_FALSE(f.dialog.CancelError);
        EXPECT_EQ(f.dialog.FileName, path.toStdString());
        // The expected surface is sampled from the written file, not from the image it was made
        // of, because JPEG changes pixels when it saves.
        const Surface expected = SampledFile(path, false);
        EXPECT_EQ(f.main->Model().Original, expected) << path.toStdString();
        // Shown at once.
        EXPECT_EQ(ShownPixel(f.main->Control("picTureD0"), 16, 16), expected.Pixel(16, 16))
            << path.toStdString();
    }
    // An ASSERT, since the lines below index into the requests.
    ASSERT_EQ(f.platform.openRequests.size(), std::size(all));
    EXPECT_EQ(f.platform.openRequests[0].filters, ParseFilter(kPictureFilter));
    // The first entry offers every picture type the decoder takes by its usual names.
    EXPECT_EQ(f.platform.openRequests[0].filters[0].masks,
              (std::vector<std::string>{"*.jpg", "*.bmp", "*.gif", "*.ico", "*.png", "*.jpeg", "*.webp",
                                        "*.tif", "*.tiff"}));
    EXPECT_EQ(f.platform.openRequests[0].selectedFilter, 0);
    // Each dialog offers the path the one before returned.
    EXPECT_EQ(f.platform.openRequests[1].initialFileName, pictures.square32.toStdString());
}

// A phone photo held upright is stored on its side with an EXIF orientation of 6.
TEST(PictureIntake, APhotoIsSampledTheWayUpItWasTaken) {
    QTemporaryDir dir;
    const QImage stored = fixtures::Photo(120, 60);
    const QString plain = fixtures::Write(dir, "plain.jpg", stored, "JPG");
    const QString upright = fixtures::WriteWithOrientation(dir, "upright.jpg", plain, 6);
    ASSERT_FALSE(upright.isEmpty());
    AppFixture f;
    OpenPicture(f, upright);
    EXPECT_TRUE(f.platform.messages.isEmpty()) << f.platform.messages.join(" / ").toStdString();
    // Orientation 6 asks for a quarter turn clockwise, which is what rotate(90) does with y
    // pointing down, so 120 by 60 becomes 60 by 120. Starting from the decoded plain file gives
    // the expected picture the same JPEG losses.
    const QImage turned = DecodePictureFile(plain).transformed(QTransform().rotate(90));
    EXPECT_EQ(f.main->Model().Original, SampledImage(turned, false));
    // Shows that the turn makes a difference for this picture; otherwise the check above would
    // pass with the orientation ignored.
    EXPECT_NE(f.main->Model().Original, SampledFile(plain, false));
}

TEST(PictureIntake, SmallPicturesAreCentredOnWhiteAndTransparencyIsWhite) {
    Pictures pictures;
    AppFixture f;
    OpenPicture(f, pictures.wide20x10);
    // A reference, not a copy: after the next OpenPicture it shows the new picture.
    const Surface& box = f.main->Model().Original;
    // A picture of 20 by 10 leaves 12 columns and 22 rows over, half on each side. It covers
    // columns 6 to 25 and rows 11 to 20, and the four white pixels checked further down lie just
    // outside those edges.
    EXPECT_EQ(box.Pixel(6, 11), PackColor(0, 255, 0)); // the picture's top-left pixel
    EXPECT_EQ(box.Pixel(25, 20), PackColor(0, 0, 0));  // its bottom-right pixel
    EXPECT_EQ(box.Pixel(10, 15), PackColor(255, 0, 0));
    EXPECT_EQ(box.Pixel(20, 15), PackColor(0, 0, 255));
    EXPECT_EQ(box.Pixel(5, 15), kWhite);
    EXPECT_EQ(box.Pixel(26, 15), kWhite);
    EXPECT_EQ(box.Pixel(15, 10), kWhite);
    EXPECT_EQ(box.Pixel(15, 21), kWhite);

    // With 31 by 31 a single row and column are left over, and half of 1 rounds down to 0. The
    // picture starts at 0, 0 and the white ones are row 31 and column 31.
    OpenPicture(f, pictures.odd31);
    EXPECT_EQ(box.Pixel(3, 4), kWhite);
    EXPECT_EQ(box.Pixel(0, 0), PackColor(0, 0, 7));
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(box.Pixel(31, i), kWhite) << "row " << i;
        EXPECT_EQ(box.Pixel(i, 31), kWhite) << "column " << i;
    }
}

TEST(PictureIntake, ACancelledDialogChangesNothingAndShowsNothing) {
    AppFixture f;
    // A copy, so that it keeps the state from before the click.
    const Surface before = f.main->Model().Original;
    Press(*f.main, "picTureD0", Qt::LeftButton); // no answer scripted: cancel
    EXPECT_EQ(f.platform.openRequests.size(), 1u);
    EXPECT_TRUE(f.platform.messages.isEmpty());
    EXPECT_EQ(f.main->Model().Original, before);
    EXPECT_EQ(f.dialog.FileName, "");
}

TEST(PictureIntake, AFailureShowsBothMessagesAndLeavesEverythingAsItWas) {
    Pictures pictures;
    const QString notAPicture =
        fixtures::WriteBytes(pictures.dir, "notes.jpg", "These are notes, not a picture.\n");
    const QString truncated = fixtures::WriteTruncatedPng(pictures.dir, "half.png");
    const QString huge = fixtures::WriteHugeBmpHeader(pictures.dir, "huge.bmp");
    const QString missing = pictures.dir.filePath("no such picture.jpg");
    const QString cutJpeg = fixtures::WriteCutShort(pictures.dir, "cut.jpg", pictures.photo, 0.5);
    const QString cutBmp = fixtures::WriteCutShort(pictures.dir, "cut.bmp", pictures.wide33x10, 0.5);
    const QString cutGif = fixtures::WriteCutShort(pictures.dir, "cut.gif", pictures.wide20x10, 0.9);
    // A new fixture for each file keeps the message count and the held picture of one failure out
    // of the next.
    for (const QString& path : {missing, notAPicture, truncated, huge, cutJpeg, cutBmp, cutGif}) {
        AppFixture f;
        // Takes in a good picture first, so that there is something other than the sample picture
        // that a failure could damage.
        OpenPicture(f, pictures.wide20x10);
        const Surface held = f.main->Model().Original;
        f.platform.messages.clear();

        OpenPicture(f, path);
        // The same decoding failure is asked for directly, and its text must reach the user
        // unchanged.
        const std::string description = FileDecodeFailure(path);
        ASSERT_EQ(f.platform.messages.size(), 2) << path.toStdString();
        EXPECT_EQ(f.platform.messages[0], kFailure);
        EXPECT_EQ(f.platform.messages[1].toStdString(), description);
        // Two empty texts would also be equal, so the description must say something.
        EXPECT_FALSE(description.empty());
        EXPECT_EQ(f.main->Model().Original, held) << path.toStdString();

        // The held picture is still the one before: another button samples it again, stretched now.
        ChooseStretch(*f.main, true);
        Press(*f.main, "picTureD0", Qt::MiddleButton);
        // The stretched form can't be made from the 32 by 32 surface, only from the 20 by 10
        // picture. This shows that the failure left that picture alone too.
        EXPECT_EQ(f.main->Model().Original, SampledFile(pictures.wide20x10, true)) << path.toStdString();
        // Still the two from the failure: sampling the held picture again adds no message.
        EXPECT_EQ(f.platform.messages.size(), 2);
    }
}

TEST(PictureIntake, AnEmptyClipboardShowsBothMessagesAndChangesNothing) {
    AppFixture f;
    const Surface before = f.main->Model().Original;
    // The fixture starts with no clipboard picture, so the right button finds nothing to take.
    Press(*f.main, "picTureD0", Qt::RightButton);
    ASSERT_EQ(f.platform.messages.size(), 2);
    EXPECT_EQ(f.platform.messages[0], kFailure);
    EXPECT_EQ(f.platform.messages[1], "The clipboard holds no picture.");
    EXPECT_EQ(f.main->Model().Original, before);
}

TEST(PictureIntake, ARightClickTakesTheClipboardsPicture) {
    AppFixture f;
    // Covers a source with premultiplied alpha and one transparent pixel. At 50 by 20 it is also
    // wider than the box.
    QImage clipboard = fixtures::Varied(50, 20).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    clipboard.setPixel(0, 0, qRgba(0, 0, 0, 0));
    f.platform.clipboard = clipboard;
    Press(*f.main, "picTureD0", Qt::RightButton);
    EXPECT_TRUE(f.platform.messages.isEmpty());
    EXPECT_EQ(f.main->Model().Original, SampledImage(clipboard, false));
}

TEST(PictureIntake, AnotherButtonSamplesTheHeldPictureWithTheOptionSelectedNow) {
    Pictures pictures;
    AppFixture f;
    // Before any intake the held picture is the sample picture: sampling it again changes nothing.
    const Surface dog = f.main->Model().Original;
    Press(*f.main, "picTureD0", Qt::MiddleButton);
    EXPECT_EQ(f.main->Model().Original, dog);
    ChooseStretch(*f.main, true);
    Press(*f.main, "picTureD0", Qt::MiddleButton);
    // The sample picture comes out the same centred and stretched, so the option has no visible
    // effect until another picture is opened.
    EXPECT_EQ(f.main->Model().Original, dog);

    ChooseStretch(*f.main, false);
    OpenPicture(f, pictures.wide20x10);
    EXPECT_EQ(f.main->Model().Original, SampledFile(pictures.wide20x10, false));
    // Each press starts again from the held picture, not from the box's last content, so switching
    // there and back gives the centred result unchanged.
    ChooseStretch(*f.main, true);
    Press(*f.main, "picTureD0", Qt::MiddleButton);
    EXPECT_EQ(f.main->Model().Original, SampledFile(pictures.wide20x10, true));
    ChooseStretch(*f.main, false);
    Press(*f.main, "picTureD0", Qt::MiddleButton);
    EXPECT_EQ(f.main->Model().Original, SampledFile(pictures.wide20x10, false));
    // Larger than 32 one way: stretched whatever the option.
    OpenPicture(f, pictures.wide33x10);
    EXPECT_EQ(f.main->Model().Original, SampledFile(pictures.wide33x10, true));
    EXPECT_TRUE(f.platform.messages.isEmpty());
}

// The button's face beside its caption, as shown.
QRgb FaceOf(QPushButton* button) {
    // Column 5 at half height is inside the button's border but left of the centred caption, so
    // this reads the plain face colour.
    return button->grab().toImage().pixel(5, button->height() / 2);
}

// Records, at each repaint of a preview, the conversion button's face as shown.
class PaintSpy : public QObject {
public:
    // The event filter sees a preview's events before the preview does. Created after the window
    // is shown, the spy doesn't count the first paints; on destruction Qt takes its filters off
    // again.
    PaintSpy(frmMain& w, QPushButton* button) : button_(button) {
        for (int p = 1; p <= 16; ++p) {
            QWidget* preview = w.Control("picTureD" + std::to_string(p));
            previews_[preview] = p;
            preview->installEventFilter(this);
        }
    }
    std::map<int, int> paints; // palette -> paint events
    std::vector<QRgb> faces;   // the button's face at each of them

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints[previews_.at(watched)];
            // Grabbing paints the button and not the preview, so it adds no paint event to the
            // count.
            faces.push_back(FaceOf(button_));
        }
        // Returning true would swallow the event, and the preview would stay unpainted.
        return false;
    }

private:
    // Belongs to the form; the spy must not outlive it while previews are still being painted.
    QPushButton* button_;
    // Keyed by QObject because that is the type eventFilter receives. The filter is installed only
    // on the widgets entered here, so at() finds its entry.
    std::map<QObject*, int> previews_;
};

TEST(PictureConversion, BothButtonsConvertTheTakenPicturePaintThePreviewsAndNameTheBest) {
    Pictures pictures;
    for (const char* name : {"cmdClosest", "cmdClosestTwo"}) {
        AppFixture f({0.3f, 0.9f, 0.6f});
        frmMain& w = *f.main;
        w.show();
        // Paint events reach the previews only once the window is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        OpenPicture(f, pictures.photo);
        auto* button = static_cast<QPushButton*>(w.Control(name));
        const QRgb normalFace = FaceOf(button);

        // Copied after the picture is opened and before the click, so the copy starts from the
        // same Original. For cmdClosest the conversion runs on the copy to give the exact result;
        // for cmdClosestTwo only the paints, the message and the shown colours are checked.
        MainWindowModel expected = w.Model();
        if (std::string(name) == "cmdClosest") {
            ConvertClosest(f.module, expected);
        }
        PaintSpy spy(w, button);
        QTest::mouseClick(button, Qt::LeftButton);

        for (int p = 1; p <= 16; ++p) {
            EXPECT_GE(spy.paints[p], 1) << name << " preview " << p;
        }
        // Without a recorded face the loop below would check nothing and pass.
        ASSERT_FALSE(spy.faces.empty());
        // The button has to be blue at each preview's repaint, so it changes before the first
        // preview is painted and changes back only after the last.
        for (const QRgb face : spy.faces) {
            EXPECT_EQ(face, qRgb(0, 0, 255)) << name;
        }
        // Were the resting face blue too, the check above would prove nothing.
        EXPECT_NE(normalFace, qRgb(0, 0, 255)) << name;
        EXPECT_EQ(FaceOf(button), normalFace) << name;
        const QString best = static_cast<QLabel*>(w.Control("lblBest"))->text();
        EXPECT_EQ(best.toStdString(), BestPaletteMessage(RankPalettes(w.Model().PaletteError))) << name;
        if (std::string(name) == "cmdClosest") {
            EXPECT_EQ(w.Model().Converted, expected.Converted);
            EXPECT_EQ(w.Model().PaletteError, expected.PaletteError);
        }
        // The previews show the results.
        for (const int p : {1, 7, 16}) {
            for (const auto& [r, c] : {std::pair{1, 1}, std::pair{16, 20}, std::pair{32, 32}}) {
                // Converted counts rows, columns and palettes from 1, ShownPixel takes x and y
                // from 0: row 16, column 20 is read at x 19, y 15. The stored value is a colour's
                // number within the palette, which PaletteColors turns into the colour itself.
                EXPECT_EQ(ShownPixel(w.Control("picTureD" + std::to_string(p)), c - 1, r - 1),
                          f.module.PaletteColors(w.Model().Converted(r, c, p), p))
                    << name << " preview " << p << " row " << r << " column " << c;
            }
        }
        EXPECT_TRUE(f.platform.messages.isEmpty());
    }
}

TEST(PictureConversion, ARightClickOnAPreviewPutsIts32By32PictureOnTheClipboard) {
    Pictures pictures;
    AppFixture f;
    frmMain& w = *f.main;
    // Before any conversion: colour 15 of that palette everywhere.
    Press(w, "picTureD3", Qt::RightButton);
    ASSERT_EQ(f.platform.clipboard.size(), QSize(32, 32));
    const Rgb fifteen = SplitColor(f.module.PaletteColors(15, 3));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // An ASSERT stops at the first wrong pixel, where an EXPECT could report up to 1024 of
            // them.
            ASSERT_EQ(f.platform.clipboard.pixel(x, y), qRgb(fifteen.red, fifteen.green, fifteen.blue))
                << "column " << x << " row " << y;
        }
    }
    OpenPicture(f, pictures.photo);
    QTest::mouseClick(w.Control("cmdClosest"), Qt::LeftButton);
    Press(w, "picTureD5", Qt::RightButton);
    // The copied picture has the size of the converted grid, without the frame that the widget
    // draws around it.
    ASSERT_EQ(f.platform.clipboard.size(), QSize(32, 32));
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            // Read from the model rather than the screen, so the check holds at whatever size the
            // preview is shown.
            const Rgb expected = SplitColor(f.module.PaletteColors(w.Model().Converted(r, c, 5), 5));
            ASSERT_EQ(f.platform.clipboard.pixel(c - 1, r - 1),
                      qRgb(expected.red, expected.green, expected.blue))
                << "row " << r << " column " << c;
        }
    }
    // Another button does nothing.
    f.platform.clipboard = QImage();
    // The clipboard was emptied just before, so anything this press put there would show.
    Press(w, "picTureD5", Qt::MiddleButton);
    EXPECT_TRUE(f.platform.clipboard.isNull());
    EXPECT_TRUE(f.platform.messages.isEmpty());
}

} // namespace
