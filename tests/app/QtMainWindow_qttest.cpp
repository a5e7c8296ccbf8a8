/*
 * Drives the whole main window by menu, key, mouse and drop, and checks what ends up in the model,
 * the messages and the status line. A test makes a Scratch folder first and then a
 * MainWindowFixture on a settings file, so the folder outlives the window. The fixture's platform
 * stands between the window and the dialogs: answers are queued in it before the step that asks,
 * and it records the messages, questions and requests. Two fixtures on the same settings file act
 * as two runs of the program, which the tests of recent pictures and folders rely on.
 */
#include "convert/PictureFixtures.h"
#include "support/MainWindowFixture.h"

#include "app/QtUnsavedCollection.h"
#include "app/StatusText.h"
#include "app/frmThanks.h"
#include "collection/AcsFile.h"
#include "collection/CollectionFiles.h"
#include "collection/CollectionOperations.h"
#include "collection/CollectionTestData.h"
#include "collection/PatternName.h"
#include "collection/frmACS.h"
#include "convert/Conversion.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/RowRunCount.h"
#include "convert/Sampling.h"
#include "design/frmTemplate.h"
#include "palette/frmPalette.h"
#include "widgets/ElidedLabelWidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The first of the two messages that follow a picture file which is there but cannot be read.
constexpr const char* kFailure = "Something isn't right with the file name, file itself, or clipboard data.";

// A folder for the settings file and the pictures of one test.
struct Scratch {
    // Must stay above settings: members are initialised in the order they are declared, and the
    // settings path is built from this folder.
    QTemporaryDir dir;
    QString settings = dir.filePath("tessellon.ini");
    // The seed is added to the width, so seed 9 gives a picture of 49 by 30. Pictures with
    // different seeds differ in size, and a test can tell which of them was sampled.
    QString Picture(const QString& name, int seed = 0) const {
        QImage image = fixtures::Varied(40 + seed, 30);
        return fixtures::Write(dir, name, image, "PNG");
    }
    // A collection file of one pattern, "Rex" in palette 9; empty when it could not be written.
    std::string Collection(const QString& name) const {
        const std::string path = dir.filePath(name).toStdString();
        const PatternRecord rex = collection_test::MakeRecord("Rex", 9); // every cell colour 1
        // WriteAcsFile gives something that counts as true when it fails, so the empty string
        // stands in the first branch.
        return WriteAcsFile(path, std::vector<PatternRecord>{rex}) ? std::string() : path;
    }
};

using fixtures::SampledFile;

// Shortcuts reach only an active window, so tests that press keys call this first. A failed ASSERT
// here is recorded but returns from this helper alone; the calling test runs on.
void ShowActive(QtMainWindow& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A drop as it arrives on `target` (the window, or a control of the form).
void Drop(QWidget* target, QMimeData* data) {
    const QPoint at(3, 3);
    // Qt offers a drop only to a widget that accepted the drag as it entered, so the enter event
    // goes first and must be accepted. sendEvent returns after the event has been handled, which
    // lets the callers check the results straight after Drop.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

// Sends links and plain text together. The text matters when the target is a line edit, which
// takes dropped text by itself and would insert the paths if the files were not taken in first.
void DropFiles(QWidget* target, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls << QUrl::fromLocalFile(path);
    }
    data.setUrls(urls);
    data.setText(paths.join('\n')); // file managers send the paths as text too
    Drop(target, &data);
}

// The item of `menu` with this text; none when there is no such item.
QAction* MenuItem(QMenu* menu, const QString& text) {
    // The whole text has to match, with the & of the mnemonic and any ellipsis: "Pi&xel art" is
    // found, "Pixel art" is not.
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// Picks the item of `menu` with this text with the mouse, from the menu popped up.
void ClickMenuItem(QMenu* menu, const QString& text) {
    QAction* action = MenuItem(menu, text);
    ASSERT_NE(action, nullptr) << text.toStdString();
    // popup returns at once, where exec would wait in a loop of its own, so the click can be sent
    // from here. The menu has to be exposed first for the click to land on the item's rectangle.
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    menu->hide();
}

// File > Open Picture…, with the open dialog answering `path`.
void OpenPictureByMenu(MainWindowFixture& f, const QString& path) {
    // The answer is queued before the action runs, because the dialog is asked for while trigger
    // is still running.
    f.platform.openAnswers.push_back(path.toStdString());
    f.window->Action("actionOpenPicture")->trigger();
}

// What the main window shows that a picture intake or a conversion can change.
struct Outcome {
    Surface original;
    ConvertedTable converted;
    std::string best;
    QStringList messages;
    QString lastEvent;
};

// Everything is copied, so an outcome can still be compared after the model has moved on or its
// fixture has been destroyed, as the shortcut test does.
Outcome OutcomeOf(const MainWindowFixture& f) {
    const MainWindowModel& m = f.Form().Model();
    return {m.Original, m.Converted, m.BestText, f.platform.messages, f.window->LastEvent()};
}

TEST(QtMainWindow, TheFormIsTheCentralWidgetWithEveryControlAtItsPlace) {
    Scratch scratch;
    MainWindowFixture f(scratch.settings);
    ShowActive(*f.window);
    EXPECT_EQ(f.window->windowTitle(), "Tessellon");
    EXPECT_EQ(f.window->centralWidget(), &f.Form());
    EXPECT_EQ(f.Form().size(), QSize(385, 517));
    EXPECT_EQ(f.Form().Control("cmdClosest")->pos(), QPoint(16, 96));
    QStringList titles;
    for (QAction* menu : f.window->menuBar()->actions()) {
        titles << menu->text();
    }
    EXPECT_EQ(titles, (QStringList{"&File", "Con&vert", "P&icture", "Vi&ew", "&Window", "&Help"}));
    // The window is just big enough for the form, the menu bar and the status line.
    EXPECT_EQ(f.window->width(), f.Form().width());
    // At least, not exactly: the style may add some height of its own between the parts.
    EXPECT_GE(f.window->height(),
              f.Form().height() + f.window->menuBar()->height() + f.window->statusBar()->height());
}

// Each shortcut against a click on the control it stands for, in two programs started alike.
TEST(QtMainWindow, ShortcutsDoWhatTheirControlsDo) {
    struct Case {
        const char* name;
        int key;
        const char* control;
        Qt::MouseButton button;
    };
    const Case cases[] = {
        {"Open Picture", Qt::Key_O, "picTureD0", Qt::LeftButton},
        {"Paste Picture", Qt::Key_V, "picTureD0", Qt::RightButton},
        {"Closest Color", Qt::Key_1, "cmdClosest", Qt::LeftButton},
        {"Semi-Random", Qt::Key_2, "cmdClosestTwo", Qt::LeftButton},
    };
    Scratch scratch;
    const QString picture = scratch.Picture("picture.png");
    const QImage pasted = fixtures::Varied(20, 50);
    for (const Case& c : cases) {
        Outcome outcomes[2];
        // Turn 0 clicks the control and turn 1 presses Ctrl with the key. Each turn has its own
        // settings file and the same four random numbers, so neither recent pictures nor speckles
        // can make the two outcomes differ.
        for (int byKey = 0; byKey < 2; ++byKey) {
            QTemporaryDir settingsDir;
            MainWindowFixture f(settingsDir.filePath("s.ini"), {0.1f, 0.7f, 0.4f, 0.9f});
            // Both the dialog's answer and the clipboard are filled in every case; the action
            // under test takes the one it needs.
            f.platform.openAnswers.push_back(picture.toStdString());
            f.platform.clipboard = pasted;
            ShowActive(*f.window);
            if (byKey) {
                QTest::keyClick(f.window->windowHandle(), c.key, Qt::ControlModifier);
            } else {
                QTest::mouseClick(f.Form().Control(c.control), c.button, {}, QPoint(5, 5));
            }
            outcomes[byKey] = OutcomeOf(f);
        }
        EXPECT_EQ(outcomes[1].original, outcomes[0].original) << c.name;
        EXPECT_EQ(outcomes[1].converted, outcomes[0].converted) << c.name;
        EXPECT_EQ(outcomes[1].best, outcomes[0].best) << c.name;
        EXPECT_EQ(outcomes[1].messages, outcomes[0].messages) << c.name;
        EXPECT_EQ(outcomes[1].lastEvent, outcomes[0].lastEvent) << c.name;
        EXPECT_FALSE(outcomes[1].lastEvent.isEmpty()) << c.name;
    }
}

TEST(QtMainWindow, WindowActionsOpenTheWindowsTheirButtonsOpen) {
    Scratch scratch;
    MainWindowFixture f(scratch.settings);
    ShowActive(*f.window);
    f.window->Action("actionCollection")->trigger();
    ASSERT_TRUE(f.app.collection);
    EXPECT_TRUE(f.app.collection->isVisible());
    f.window->Action("actionPalette")->trigger();
    ASSERT_TRUE(f.app.paletteViewer);
    EXPECT_TRUE(f.app.paletteViewer->isVisible());
    f.window->Action("actionThanks")->trigger();
    ASSERT_TRUE(f.app.thanks);
    EXPECT_TRUE(f.app.thanks->isVisible());

    // The Design View comes back with the pattern last opened; before there is one, it is greyed.
    QMenu* windowMenu = f.window->menuBar()->actions()[4]->menu();
    QAction* designView = f.window->Action("actionDesignView");
    ASSERT_TRUE(windowMenu->actions().contains(designView));
    // The item's state is brought up to date when the menu is about to show. The menu is not
    // popped up here, so the signal is sent by hand before the state is read.
    emit windowMenu->aboutToShow();
    EXPECT_FALSE(designView->isEnabled());
    // Triggered from code while greyed, the action still opens no window.
    designView->trigger();
    EXPECT_FALSE(f.app.designView);
    QTest::mouseClick(f.Form().Control("picTureD6"), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(f.app.designView);
    f.app.designView->close();
    // A window deleted with deleteLater lives on until its DeferredDelete event is handled.
    // Sending those events now empties the designView pointer, so the next trigger has to make a
    // new window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(f.app.designView);
    emit windowMenu->aboutToShow();
    EXPECT_TRUE(designView->isEnabled());
    designView->trigger();
    ASSERT_TRUE(f.app.designView);
    EXPECT_TRUE(f.app.designView->isVisible());
    // The pattern was opened from preview 6, and the new Design View comes back with that palette.
    EXPECT_EQ(f.module.CurrentPalette, 6);
}

TEST(QtMainWindow, QuitClosesTheWayTheFormCloses) {
    Scratch scratch;
    MainWindowFixture f(scratch.settings);
    ShowActive(*f.window);
    f.window->Action("actionThanks")->trigger();
    f.window->Action("actionPalette")->trigger();
    // Both windows have to be there before quitting, or finding them gone afterwards would prove
    // nothing.
    ASSERT_TRUE(f.app.thanks && f.app.paletteViewer);
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(f.window->isVisible());
    EXPECT_FALSE(f.app.thanks);
    EXPECT_FALSE(f.app.paletteViewer);
}

TEST(QtMainWindow, QuitAndADroppedCollectionOfferToSaveUnsavedChanges) {
    Scratch scratch;
    const std::string acs = scratch.Collection("other.acs");
    ASSERT_FALSE(acs.empty());

    MainWindowFixture f(scratch.settings);
    ShowActive(*f.window);
    f.module.PatternGrid.Fill(7);
    // Palette 5 marks the pattern added here, and palette 9 the one in the file, so a later look
    // at entry 0 tells which collection is loaded.
    f.module.CurrentPalette = 5;
    f.app.AddCurrentPattern(); // an unsaved change

    f.platform.saveChoices = {SaveChoice::Cancel};
    DropFiles(f.window.get(), {QString::fromStdString(acs)});
    EXPECT_EQ(f.platform.saveQuestions.size(), 1);
    EXPECT_EQ(f.platform.saveQuestions.back(), kSaveBeforeOpeningQuestion);
    // AcsLast is the index of the last entry, so 0 means one pattern. That holds for the added
    // pattern and for the file alike, which is why the palette is checked as well.
    EXPECT_EQ(f.module.AcsLast, 0);
    EXPECT_EQ(f.module.AcsEntries[0].Palette, 5); // the added pattern, not the dropped file's

    f.platform.saveChoices = {SaveChoice::Cancel};
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    // The questions pile up over the test: the dropped file asked the first, quitting asks the
    // second. Each has its own wording, and cancelling this one keeps the window open.
    EXPECT_EQ(f.platform.saveQuestions.size(), 2);
    EXPECT_EQ(f.platform.saveQuestions.back(), kSaveCollectionQuestion);
    EXPECT_TRUE(f.window->isVisible());

    // With the changes discarded, the same drop now goes through and the file's pattern replaces
    // the added one.
    f.platform.saveChoices = {SaveChoice::Discard};
    DropFiles(f.window.get(), {QString::fromStdString(acs)});
    EXPECT_EQ(f.module.AcsEntries[0].Palette, 9);
}

// A sprite upscaled by 6: blocks of one colour on a white ground.
QImage Sprite() {
    // The art is 16 pixels of 6 by 6, so 96 wide, with a white edge of 2 on each side: 100 in all.
    QImage sprite(16 * 6 + 4, 16 * 6 + 4, QImage::Format_RGB32);
    sprite.fill(Qt::white);
    for (int y = 0; y < 16 * 6; ++y) {
        for (int x = 0; x < 16 * 6; ++x) {
            // Dividing by 6 gives one colour to a whole block. At x = 13, y = 7 the art pixel is i
            // = 2, j = 1, and its colour is red 2 * 40 + 7 = 87, green 50, blue 26. The pixel art
            // test repeats this formula for the cells it expects, so the two must change together.
            const int i = x / 6, j = y / 6;
            sprite.setPixel(x + 2, y + 2, qRgb((i * 40 + j * 7) % 256, (j * 50) % 256, (i * j * 13) % 256));
        }
    }
    return sprite;
}

TEST(QtMainWindow, APictureThatLooksLikePixelArtGetsAHintUntilPixelArtIsChosen) {
    Scratch scratch;
    const QString sprite = fixtures::Write(scratch.dir, "sprite.png", Sprite(), "PNG");
    const QString photo = fixtures::Write(scratch.dir, "photo.png", fixtures::Photo(160, 120), "PNG");
    MainWindowFixture f(scratch.settings);
    ShowActive(*f.window);
    OpenPictureByMenu(f, sprite);
    EXPECT_EQ(f.window->LastEvent().toStdString(), PixelArtHintText());
    OpenPictureByMenu(f, photo);
    // The hint belongs to the picture just opened: a photo replaces it with the plain text.
    EXPECT_EQ(f.window->LastEvent(), "Opened photo.png");

    // Menus are picked by their place in the bar, where 2 is the Picture menu; a menu put in
    // before it would shift the number.
    QMenu* menu = f.window->menuBar()->actions()[2]->menu();
    QAction* pixelArt = MenuItem(menu, "Pi&xel art");
    ASSERT_NE(pixelArt, nullptr);
    pixelArt->trigger();
    OpenPictureByMenu(f, sprite);
    EXPECT_EQ(f.window->LastEvent(), "Opened sprite.png") << "Pixel art is chosen already";
    // One cell an art pixel, in the middle (the white sliver round the art is less than half an
    // art pixel, so it goes): no cell is a blend.
    const Surface& box = f.Form().Model().Original;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The art takes 16 of the 32 cells, which leaves (32 - 16) / 2 = 8 white cells on each
            // side. Cell (10, 9) is art pixel (2, 1) and must be exactly 87, 50, 26; cell (7, 9)
            // gives i = -1 and must be white.
            const int i = x - 8, j = y - 8;
            const bool art = i >= 0 && j >= 0 && i < 16 && j < 16;
            ASSERT_EQ(box.Pixel(x, y),
                      art ? PackColor((i * 40 + j * 7) % 256, (j * 50) % 256, (i * j * 13) % 256)
                          : PackColor(255, 255, 255))
                << x << "," << y;
        }
    }
}

TEST(QtMainWindow, PictureMenuRedoesTheShownConversionAndTheFormNamesTheChoicesInForce) {
    Scratch scratch;
    // Large enough that its middle square is stretched too, so area averaging shows.
    const QString photo = fixtures::Write(scratch.dir, "photo.png", fixtures::Varied(160, 120), "PNG");
    const QString other = scratch.Picture("other.png", 9);
    MainWindowFixture f(scratch.settings);
    ShowActive(*f.window);
    const MainWindowModel& model = f.Form().Model();
    OpenPictureByMenu(f, photo);
    f.window->Action("actionClosest")->trigger();
    // model is a reference and follows the form through the test, so the default results are
    // copied here to be compared with later.
    const ConvertedTable byDefault = model.Converted;
    const Surface defaultBox = model.Original;

    QMenu* menu = f.window->menuBar()->actions()[2]->menu();
    // An ASSERT cannot be used in a lambda that returns a value. An item that is not found is
    // therefore recorded as a failure, and a new action owned by the menu is returned so that the
    // caller has no null pointer to follow.
    auto item = [menu](const char* text) {
        if (QAction* action = MenuItem(menu, QString::fromUtf8(text))) {
            return action;
        }
        ADD_FAILURE() << "no item " << text;
        return new QAction(menu);
    };
    QWidget* line = f.Form().Control("lblPictureOptions");
    EXPECT_FALSE(line->isVisible());
    ConvertedTable before = byDefault;
    // The choices add up, one from each group. Each result is compared with the one just before
    // it, not with the default, so each option has to make a difference on top of the earlier
    // ones.
    for (const char* text : {"Square from the &middle", "&Area average", "P&erceptual", "Error &diffusion"}) {
        item(text)->trigger();
        EXPECT_TRUE(item(text)->isChecked()) << text;
        EXPECT_FALSE(model.Converted == before) << text << " redoes the conversion shown";
        before = model.Converted;
        EXPECT_TRUE(line->isVisible()) << text;
    }
    EXPECT_FALSE(model.Original == defaultBox);
    EXPECT_EQ(static_cast<QLabel*>(line)->text(),
              QString::fromUtf8("Square from the middle · Area average · Perceptual · Error diffusion"));

    // The default of each group in turn. Once all four are back, the table and the box must equal
    // the first ones, so the results depend on the options in force and not on the way there.
    for (const char* text : {"&Whole picture", "Sample &points", "&RGB distance", "&None"}) {
        item(text)->trigger();
    }
    EXPECT_TRUE(model.Converted == byDefault);
    EXPECT_EQ(model.Original, defaultBox);
    EXPECT_FALSE(line->isVisible());

    // A chosen square belongs to its picture: the next picture is framed whole again.
    f.Form().Model().Picture.framing = Framing::ChosenSquare;
    f.Form().Model().Picture.chosen = FrameRect{2, 2, 20, 20};
    // The square is put straight into the model, as the dialog that chooses one is not needed
    // here. It ends at 2 + 20 = 22 both ways, well within 160 by 120, so applying it must succeed.
    ASSERT_TRUE(f.Form().ApplyPictureOptions());
    OpenPictureByMenu(f, other);
    // Framing and chosen square are both back at their defaults, although the user picked nothing
    // in the menu.
    EXPECT_EQ(model.Picture, PictureOptions{});
    EXPECT_TRUE(item("&Whole picture")->isChecked());
    EXPECT_FALSE(line->isVisible());

    // Its file gone, the picture cannot be sampled anew: the error path, and the options stay.
    ASSERT_TRUE(QFile::remove(other));
    const Surface held = model.Original;
    // Area averaging needs the whole picture, not just the stretch that is held, so this choice
    // makes the window go back to the file.
    item("&Area average")->trigger();
    EXPECT_EQ(f.platform.messages,
              QStringList{QString::fromStdString(PictureFileGoneText(other.toStdString()))});
    // The click had already moved the check mark, so going back means restoring the menu as well
    // as the option in the model.
    EXPECT_TRUE(item("Sample &points")->isChecked());
    EXPECT_EQ(model.Picture, PictureOptions{});
    EXPECT_EQ(model.Original, held);
}

// A picture held only as its stretch has no pixels to choose a square on once its file has gone.
// Semi-Random results are redone Semi-Random after a picture option changes, never as Closest Color.
// Every draw is 0.01, so each cell takes its second-nearest colour where closest takes the nearest.
TEST(QtMainWindow, PictureMenuRedoesSemiRandomResultsWithTheSpeckledConversion) {
    Scratch scratch;
    const QString photo = fixtures::Write(scratch.dir, "photo.png", fixtures::Varied(160, 120), "PNG");
    MainWindowFixture f(scratch.settings, {0.01f});
    ShowActive(*f.window);
    const MainWindowModel& model = f.Form().Model();
    OpenPictureByMenu(f, photo);
    QTest::mouseClick(f.Form().Control("cmdClosestTwo"), Qt::LeftButton, {}, QPoint(5, 5));
    QMenu* menu = f.window->menuBar()->actions()[2]->menu();
    for (const char* text : {"&Area average", "P&erceptual"}) {
        // The table as it stood before the redo. The expected conversions below are given the same
        // table, so that they start from what the window started from.
        const ConvertedTable shown = model.Converted;
        MenuItem(menu, QString::fromUtf8(text))->trigger();
        EXPECT_EQ(model.Shown, ShownConversion::Speckled) << text;
        // With a single number repeated, a new sequence draws the same as the window's own,
        // however many draws that one has already made.
        FixedSequenceRandom draws({0.01f});
        const PalettesInForce palettes{f.module, f.module.ColorValid};
        const ConversionResult speckled = ConvertSpeckled(model.Original, palettes, draws, shown);
        // Worked out only to be different. If both conversions gave the same table here, a match
        // with the speckled one would not show which of them had run.
        const ConversionResult closest =
            ConvertClosest(model.Original, palettes, model.Picture.matching, Dithering::None, shown);
        EXPECT_TRUE(model.Converted == speckled.converted) << text;
        EXPECT_FALSE(model.Converted == closest.converted) << text;
        EXPECT_EQ(model.BestText, speckled.bestText) << text;
    }
}

// Under Semi-Random results, matching and dithering redo nothing (no new speckles) and the line says
// whose they are; what the speckled conversion reads redoes it; Closest Color then uses them all.
TEST(QtMainWindow, AnOptionTheShownConversionPassesByRedoesNothingAndTheLineSaysSo) {
    Scratch scratch;
    const QString photo = fixtures::Write(scratch.dir, "photo.png", fixtures::Varied(160, 120), "PNG");
    // The draws differ from one another, so that a redo, which goes on with the next numbers,
    // speckles the cells otherwise. A table that has not changed then means that no conversion
    // ran.
    MainWindowFixture f(scratch.settings, {0.1f, 0.8f, 0.35f, 0.6f, 0.95f, 0.2f, 0.5f});
    ShowActive(*f.window);
    const MainWindowModel& model = f.Form().Model();
    OpenPictureByMenu(f, photo);
    QTest::mouseClick(f.Form().Control("cmdClosestTwo"), Qt::LeftButton, {}, QPoint(5, 5));
    QMenu* menu = f.window->menuBar()->actions()[2]->menu();
    auto* line = static_cast<QLabel*>(f.Form().Control("lblPictureOptions"));
    // One click, whether it should change the table, and the full text of the line afterwards. The
    // steps build on each other: "RGB distance" takes Perceptual away again, and "Light" changes
    // the error diffusion chosen two steps before it.
    struct Step {
        const char* item;
        bool redone;
        const char* line;
    };
    const Step steps[] = {
        {"P&erceptual", false, "Perceptual: used by Closest Color"},
        {"Error &diffusion", false, "Perceptual and Error diffusion: used by Closest Color"},
        {"&Area average", true, "Area average · Perceptual and Error diffusion: used by Closest Color"},
        {"&RGB distance", false, "Area average · Error diffusion: used by Closest Color"},
        {"&Light", false, "Area average · Error diffusion, light: used by Closest Color"},
        {"Clean &up stray cells", true,
         "Area average · Clean up stray cells · Error diffusion, light: used by Closest Color"},
    };
    for (const Step& step : steps) {
        const ConvertedTable shown = model.Converted;
        const std::string best = model.BestText;
        ClickMenuItem(menu, QString::fromUtf8(step.item));
        EXPECT_EQ(model.Shown, ShownConversion::Speckled) << step.item;
        EXPECT_EQ(!(model.Converted == shown), step.redone) << step.item;
        // The text is compared only when nothing should have run; after a redo it may change or
        // stay the same.
        if (!step.redone) {
            EXPECT_EQ(model.BestText, best) << step.item;
        }
        EXPECT_EQ(line->text(), QString::fromUtf8(step.line)) << step.item;
        EXPECT_TRUE(line->isVisible()) << step.item;
    }

    QTest::mouseClick(f.Form().Control("cmdClosest"), Qt::LeftButton, {}, QPoint(5, 5));
    // Closest Color reads every option chosen here, so the note on who uses them goes away and the
    // clean-up moves to the end of the line.
    EXPECT_EQ(line->text(),
              QString::fromUtf8("Area average · Error diffusion, light · Clean up stray cells"));
    // The settings are taken from the whole of Picture, so the light dithering and the clean-up
    // count in the expected table as well as the matching.
    const ConversionResult closest =
        ConvertClosest(model.Original, PalettesInForce{f.module, f.module.ColorValid},
                       ConverterSettingsOf(ConversionMethod::Closest, model.Picture), model.Converted);
    EXPECT_TRUE(model.Converted == closest.converted);
    EXPECT_EQ(model.Picture.ditherStrength, kLightDitherStrength);
    // Back to Semi-Random with no option touched: the wording follows the conversion shown, not
    // the last menu choice.
    QTest::mouseClick(f.Form().Control("cmdClosestTwo"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(line->text(),
              QString::fromUtf8(
                  "Area average · Clean up stray cells · Error diffusion, light: used by Closest Color"));
}

TEST(QtMainWindow, ChoosingTheSquareOfAPictureWhoseFileHasGoneTakesTheErrorPath) {
    Scratch scratch;
    const QString photo = scratch.Picture("photo.png"); // larger than the box: held as its stretch
    MainWindowFixture f(scratch.settings);
    ShowActive(*f.window);
    OpenPictureByMenu(f, photo);
    ASSERT_TRUE(f.platform.messages.isEmpty());
    ASSERT_TRUE(QFile::remove(photo));

    QMenu* menu = f.window->menuBar()->actions()[2]->menu();
    QAction* choose = MenuItem(menu, QString::fromUtf8("&Choose the square…"));
    QAction* whole = MenuItem(menu, "&Whole picture");
    ASSERT_TRUE(choose && whole);
    bool dialogShown = false;
    // A modal dialog would hold trigger in a loop of its own. The timer would fire in that loop,
    // note the dialog and close it, so the test fails instead of hanging.
    QTimer::singleShot(0, [&dialogShown] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialogShown = true;
            dialog->close();
        }
    });
    choose->trigger();
    // With no dialog the timer has not fired yet. It has to run here, while dialogShown, which it
    // holds by reference, still exists.
    QCoreApplication::processEvents();

    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(f.platform.messages,
              QStringList{QString::fromStdString(PictureFileGoneText(photo.toStdString()))});
    // The choice did not go through, so the options are still the defaults and the check mark is
    // back on the whole picture.
    EXPECT_EQ(f.Form().Model().Picture, PictureOptions{});
    EXPECT_TRUE(whole->isChecked());
    EXPECT_FALSE(choose->isChecked());
}

// Reading the held picture again when its file has gone, which the user did not touch: one message
// that says so and what was kept, whatever asked for it; a file that is there but spoilt is still
// the error path.
TEST(QtMainWindow, AGonePictureFileIsSaidSoWhenOnlyAnOptionChanged) {
    struct Case {
        const char* what;
        bool areaAverage; // chosen before the file goes: the box then reads the whole picture
        // What makes the window read the file again. It gets both the fixture and the menu, since
        // one case clicks on the box and the others pick a menu item.
        std::function<void(MainWindowFixture&, QMenu*)> reread;
    };
    const Case cases[] = {
        {"an option of the Picture menu", false,
         [](MainWindowFixture&, QMenu* menu) { ClickMenuItem(menu, "&Area average"); }},
        {"Choose the square", false,
         [](MainWindowFixture&, QMenu* menu) {
             ClickMenuItem(menu, QString::fromUtf8("&Choose the square…"));
         }},
        {"a middle click on the Original box", true,
         [](MainWindowFixture& f, QMenu*) {
             QTest::mouseClick(f.Form().Control("picTureD0"), Qt::MiddleButton, {}, QPoint(5, 5));
         }},
    };
    // Each case runs twice, with the file deleted and with its contents replaced, because the two
    // must be told apart: one message for a file that has gone, two for one that cannot be
    // decoded.
    for (const bool gone : {true, false}) {
        for (const Case& c : cases) {
            Scratch scratch;
            const QString photo = scratch.Picture("photo.png"); // larger than the box: held as its stretch
            MainWindowFixture f(scratch.settings);
            ShowActive(*f.window);
            QMenu* menu = f.window->menuBar()->actions()[2]->menu();
            OpenPictureByMenu(f, photo);
            if (c.areaAverage) {
                ClickMenuItem(menu, "&Area average");
            }
            // Taken after the setup, so for the middle click it holds area averaging; the failed
            // reading must leave that in place too.
            const PictureOptions options = f.Form().Model().Picture;
            // A conversion is shown first, so that a failure has results to keep and the
            // comparison of the tables means something.
            QTest::mouseClick(f.Form().Control("cmdClosest"), Qt::LeftButton, {}, QPoint(5, 5));
            const Outcome before = OutcomeOf(f);
            ASSERT_TRUE(before.messages.isEmpty()) << c.what;
            if (gone) {
                ASSERT_TRUE(QFile::remove(photo));
            } else {
                // The QFile closes at the end of this block, which writes its buffer out. The
                // window is asked to read the file only after that.
                QFile spoilt(photo);
                ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly | QIODevice::Truncate));
                spoilt.write("not a picture");
            }
            c.reread(f, menu);
            const Outcome after = OutcomeOf(f);
            if (gone) {
                EXPECT_EQ(after.messages,
                          QStringList{QString::fromStdString(PictureFileGoneText(photo.toStdString()))})
                    << c.what;
            } else {
                // The number is asserted before the first message is looked at, so a short list
                // ends the test instead of being read past its end.
                ASSERT_EQ(after.messages.size(), 2) << c.what;
                EXPECT_EQ(after.messages[0], kFailure) << c.what;
            }
            EXPECT_EQ(f.Form().Model().Picture, options) << c.what;
            EXPECT_EQ(after.original, before.original) << c.what;
            EXPECT_TRUE(after.converted == before.converted) << c.what;
        }
    }
}

// Matching and dithering act on the box alone: changing them reads no picture again, so they work on
// a framed picture held as its stretch even once its file has gone.
TEST(QtMainWindow, MatchingAndDitheringRedoTheConversionWithoutSamplingAgain) {
    Scratch scratch;
    const QString photo = scratch.Picture("photo.png"); // larger than the box: held as its stretch
    MainWindowFixture f(scratch.settings);
    ShowActive(*f.window);
    OpenPictureByMenu(f, photo);
    QMenu* menu = f.window->menuBar()->actions()[2]->menu();
    MenuItem(menu, "Square from the &middle")->trigger();
    f.window->Action("actionClosest")->trigger();
    ASSERT_TRUE(f.platform.messages.isEmpty()) << f.platform.messages.join(" / ").toStdString();
    const Surface framed = f.Form().Model().Original;
    // From here on, reading the picture again would end in a message, so a list that stays empty
    // shows that the two choices below work from the box that is held.
    ASSERT_TRUE(QFile::remove(photo));

    const Surface before = f.Form().Model().Preview(1);
    MenuItem(menu, "P&erceptual")->trigger();
    MenuItem(menu, "Error &diffusion")->trigger();
    EXPECT_TRUE(f.platform.messages.isEmpty()) << f.platform.messages.join(" / ").toStdString();
    EXPECT_EQ(f.Form().Model().Picture.matching, Matching::Perceptual);
    EXPECT_EQ(f.Form().Model().Picture.dithering, Dithering::ErrorDiffusion);
    EXPECT_EQ(f.Form().Model().Original, framed);
    // The box is the same and yet the preview differs: the conversion did run again, with the new
    // matching and dithering.
    EXPECT_NE(f.Form().Model().Preview(1), before);
}

TEST(QtMainWindow, CollectionActionsRunTheCollectionWindowsLoadAndSave) {
    Scratch scratch;
    const std::string file = scratch.dir.filePath("pets.acs").toStdString();
    PatternRecord rex;
    rex.Name = StoreName("Rex");
    rex.Palette = 4;
    rex.Bitmap.fill(0x23);
    // Two records, so that the load and the save each have to handle more than the first; a false
    // result here means the file was written.
    ASSERT_FALSE(WriteAcsFile(file, std::vector<PatternRecord>{rex, rex}));

    // The window is not shown, since actions triggered from code need neither focus nor an active
    // window.
    MainWindowFixture f(scratch.settings);
    f.platform.openAnswers.push_back(file);
    f.window->Action("actionOpenCollection")->trigger();
    ASSERT_TRUE(f.app.collection);
    EXPECT_TRUE(f.app.collection->isVisible());
    // The index of the last of two patterns; the list in the collection window has to agree with a
    // count of 2.
    EXPECT_EQ(f.module.AcsLast, 1);
    EXPECT_EQ(static_cast<QListWidget*>(f.app.collection->Control("lstNames"))->count(), 2);

    const std::string copy = scratch.dir.filePath("copy.acs").toStdString();
    f.platform.saveAnswers.push_back(copy);
    f.window->Action("actionSaveCollection")->trigger();
    const AcsReadResult saved = ReadAcsFile(copy);
    ASSERT_TRUE(saved.ok());
    ASSERT_EQ(saved.records.size(), 2u);
    // The second pattern has come through the load and the save with its cells unchanged.
    EXPECT_EQ(saved.records[1].Bitmap, rex.Bitmap);
    // One dialog for each action, so neither asked again on the way.
    EXPECT_EQ(f.platform.openRequests.size(), 1u);
    EXPECT_EQ(f.platform.saveRequests.size(), 1u);
}

TEST(QtMainWindow, DroppedFilesTakeTheIntakeOrTheCollectionsLoad) {
    Scratch scratch;
    const QString picture = scratch.Picture("dropped.png");
    const QString other = scratch.Picture("other.png", 3);
    const QString notAPicture =
        fixtures::WriteBytes(scratch.dir, "notes.jpg", QByteArray("these are not the pixels you want"));
    // The extension is in capitals here, so a collection has to be recognised whatever the case of
    // its ending.
    const std::string acs = scratch.Collection("pets.ACS");
    ASSERT_FALSE(acs.empty());

    {
        // The blocks below each start a new window, but on one settings file, so the recent
        // pictures pass from one block to the next.
        MainWindowFixture f(scratch.settings);
        DropFiles(f.window.get(), {picture});
        EXPECT_EQ(f.Form().Model().Original, SampledFile(picture, false));
        EXPECT_TRUE(f.platform.messages.isEmpty());
        EXPECT_TRUE(f.platform.openRequests.empty()); // no dialog
        EXPECT_EQ(f.window->RecentPictures(), QStringList{picture});
    }
    {
        MainWindowFixture f(scratch.settings);
        const Surface before = f.Form().Model().Original;
        DropFiles(f.window.get(), {notAPicture});
        EXPECT_EQ(f.Form().Model().Original, before);
        ASSERT_EQ(f.platform.messages.size(), 2);
        EXPECT_EQ(f.platform.messages[0], kFailure);
        // Nothing changed: the sample picture is still what the next middle click samples.
        QTest::mouseClick(f.Form().Control("picTureD0"), Qt::MiddleButton, {}, QPoint(5, 5));
        EXPECT_EQ(f.Form().Model().Original, before);
        // The one entry comes from the first block, by way of the settings file. The file that
        // could not be read has not joined it.
        EXPECT_EQ(f.window->RecentPictures(), QStringList{picture});
    }
    {
        MainWindowFixture f(scratch.settings);
        DropFiles(f.window.get(), {other, picture});
        // Only the first of the two files is taken; the status line is told how many were dropped,
        // to say that the other was left.
        EXPECT_EQ(f.Form().Model().Original, SampledFile(other, false));
        EXPECT_EQ(f.window->LastEvent().toStdString(), OnlyFirstFileText(2));
    }
    {
        MainWindowFixture f(scratch.settings);
        const Surface before = f.Form().Model().Original;
        DropFiles(f.window.get(), {QString::fromStdString(acs)});
        ASSERT_TRUE(f.app.collection);
        EXPECT_TRUE(f.app.collection->isVisible());
        EXPECT_EQ(f.module.AcsLast, 0);
        EXPECT_EQ(f.module.AcsEntries[0].Palette, 9);
        EXPECT_EQ(f.Form().Model().Original, before);
    }
    {
        // A file that is no ACS file: the collection's own failure, the collection kept.
        MainWindowFixture f(scratch.settings);
        const QString bad = fixtures::WriteBytes(scratch.dir, "bad.acs", QByteArray(530, '\0'));
        DropFiles(f.window.get(), {bad});
        EXPECT_EQ(f.platform.messages, QStringList{QString(kNotValidAcsFile)});
        // An empty collection has -1 as the index of its last entry, so nothing of the bad file
        // was loaded.
        EXPECT_EQ(f.module.AcsLast, -1);
    }
    {
        // Onto a text box: the file is taken in and the box keeps its text.
        MainWindowFixture f(scratch.settings);
        auto* box = static_cast<QLineEdit*>(f.Form().Control("txtCellSide"));
        DropFiles(box, {picture});
        EXPECT_EQ(f.Form().Model().Original, SampledFile(picture, false));
        // The paths also came as text, which the box would have inserted; its 12 shows that the
        // drop was taken before the box could use it.
        EXPECT_EQ(box->text(), "12");
    }
    {
        MainWindowFixture f(scratch.settings);
        const QImage image = fixtures::Varied(64, 64);
        QMimeData data;
        data.setImageData(image);
        Drop(f.window.get(), &data);
        // The picture came as image data with no file behind it, so the expected box is sampled
        // from the image itself.
        EXPECT_EQ(f.Form().Model().Original, fixtures::SampledImage(image, false));
        EXPECT_TRUE(f.platform.messages.isEmpty());
    }
}

// A file dropped on the collection window, or on its name box, is taken as on the main window: a
// collection loads (unsaved changes offered a save first), a picture goes to the intake.
TEST(QtMainWindow, FilesDroppedOnTheCollectionWindowAreTakenAsOnTheMainWindow) {
    Scratch scratch;
    const std::string acs = scratch.Collection("pets.acs");
    ASSERT_FALSE(acs.empty());
    const QString picture = scratch.Picture("dropped.png");
    struct Case {
        const char* what;
        const char* target; // the control dropped on, or "" for the window
        QString file;
        bool collection;
    };
    const Case cases[] = {
        {"a collection on the window", "", QString::fromStdString(acs), true},
        {"a collection on the name box", "txtName", QString::fromStdString(acs), true},
        {"a picture on the window", "", picture, false},
    };
    for (const Case& c : cases) {
        MainWindowFixture f(scratch.settings);
        f.Form().cmdShowACS_Click();
        ASSERT_TRUE(f.app.collection);
        // This leaves one pattern, so AcsLast is 0 before the drop as well as after a load of the
        // file. The palette and the name show which of the two happened.
        f.app.AddCurrentPattern(); // an unsaved change
        f.platform.saveChoices = {SaveChoice::Discard};
        const Surface before = f.Form().Model().Original;
        auto* box = static_cast<QLineEdit*>(f.app.collection->Control("txtName"));
        const QString typed = box->text();
        // An empty target string has the null character first, which counts as false, so the drop
        // goes to the collection window itself.
        QWidget* target = *c.target ? f.app.collection->Control(c.target) : f.app.collection.data();
        DropFiles(target, {c.file});
        EXPECT_TRUE(f.platform.messages.isEmpty())
            << c.what << ": " << f.platform.messages.join(" / ").toStdString();
        // After a load the box names the pattern from the file, and after a picture it keeps its
        // text. Either way the dropped path has not been typed into it.
        EXPECT_EQ(box->text(), c.collection ? QString("Rex") : typed) << c.what;
        if (c.collection) {
            EXPECT_EQ(f.platform.saveQuestions.size(), 1) << c.what;
            EXPECT_EQ(f.module.AcsLast, 0) << c.what;
            EXPECT_EQ(f.module.AcsEntries[0].Palette, 9) << c.what;
            EXPECT_EQ(f.Form().Model().Original, before) << c.what;
        } else {
            EXPECT_EQ(f.module.AcsLast, 0) << c.what << ": the collection kept";
            EXPECT_EQ(f.Form().Model().Original, SampledFile(picture, false)) << c.what;
        }
    }
}

TEST(QtMainWindow, RecentPicturesAreKeptAcrossARestartAndGoneOnesLeaveWithAWord) {
    Scratch scratch;
    const QString first = scratch.Picture("first.png", 1);
    const QString second = scratch.Picture("second.png", 2);
    {
        MainWindowFixture f(scratch.settings);
        EXPECT_FALSE(f.window->Action("actionOpenRecent")->isEnabled());
        // The first picture is opened again at the end. It has to move to the front of the list
        // without being listed twice, which leaves first, second.
        f.platform.openAnswers = {first.toStdString(), second.toStdString(), first.toStdString()};
        for (int i = 0; i < 3; ++i) {
            f.window->Action("actionOpenPicture")->trigger();
        }
        EXPECT_EQ(f.window->RecentPictures(), (QStringList{first, second}));
        EXPECT_TRUE(f.window->Action("actionOpenRecent")->isEnabled());
    }
    // The earlier window was destroyed with its block, so what this one knows of the pictures
    // comes from the settings file.
    MainWindowFixture f(scratch.settings);
    QMenu* recent = f.window->Action("actionOpenRecent")->menu();
    ASSERT_NE(recent, nullptr);
    // The entries are read only after this signal, as they would be when the user opens the menu.
    emit recent->aboutToShow();
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_EQ(recent->actions()[0]->text(), "&1 first.png");
    EXPECT_EQ(recent->actions()[1]->text(), "&2 second.png");

    // The entry at index 1 is second.png. It opens with no dialog and moves to the front, so the
    // order turns round to second, first.
    recent->actions()[1]->trigger();
    EXPECT_EQ(f.Form().Model().Original, SampledFile(second, false));
    EXPECT_TRUE(f.platform.openRequests.empty());
    EXPECT_EQ(f.window->RecentPictures(), (QStringList{second, first}));

    const Surface before = f.Form().Model().Original;
    ASSERT_TRUE(QFile::remove(first));
    // Filled anew after the order turned round, the menu now has first.png at index 1, the file
    // that has just been deleted.
    emit recent->aboutToShow();
    recent->actions()[1]->trigger();
    EXPECT_EQ(f.Form().Model().Original, before);
    EXPECT_TRUE(f.platform.messages.isEmpty());
    EXPECT_EQ(f.window->LastEvent().toStdString(), RecentPictureGoneText(first.toStdString()));
    EXPECT_EQ(f.window->RecentPictures(), QStringList{second});
    // The entry has left the open menu too, with no further signal to fill it.
    EXPECT_EQ(recent->actions().size(), 1);
}

TEST(QtMainWindow, TheStatusLineSaysWhatThePointerIsOverAndWhatJustHappened) {
    Scratch scratch;
    MainWindowFixture f(scratch.settings);
    ShowActive(*f.window);
    struct Case {
        const char* control;
        const char* hint;
    };
    const Case cases[] = {
        {"picTureD0", "Click to open a picture, right-click to paste one, middle-click to sample it again"},
        {"picTureD7", "Click to open palette 7 in the Design View, right-click to copy it"},
        {"picTureD16", "Click to open palette 16 in the Design View, right-click to copy it"},
    };
    for (const Case& c : cases) {
        // Enter and Leave are sent by hand, so the hints do not depend on where the real pointer
        // is. Leaving has to empty the message, or a hint would go on covering the last event.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(f.Form().Control(c.control), &enter);
        EXPECT_EQ(f.window->statusBar()->currentMessage(), c.hint) << c.control;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(f.Form().Control(c.control), &leave);
        EXPECT_TRUE(f.window->statusBar()->currentMessage().isEmpty()) << c.control;
    }
    QTest::mouseClick(f.Form().Control("cmdClosest"), Qt::LeftButton);
    // The expected text is built from the errors in the model, so the test holds whichever
    // palettes come out best for the sample picture.
    const PaletteRank rank = RankPalettes(f.Form().Model().PaletteError);
    // With the work of entering the best pattern: its colour runs along the rows.
    EXPECT_EQ(f.window->LastEvent(),
              QStringLiteral("Converted in all 16 palettes: best %1, then %2 \u00B7 %3 colour runs")
                  .arg(rank.best)
                  .arg(rank.runnerUp)
                  .arg(RowRunCount(f.Form().Model().Converted, rank.best)));
    // The pattern has 32 rows and each has at least one run, so more than 32 means that the
    // colours change within rows.
    EXPECT_GT(RowRunCount(f.Form().Model().Converted, rank.best), 32);
    EXPECT_TRUE(f.window->findChild<QLabel*>()->isVisibleTo(f.window->statusBar()));

    // Each preview's number sits just above it, clear of every other control.
    for (int p = 1; p <= 16; ++p) {
        auto* number = static_cast<QLabel*>(f.Form().Control("lblPreviewNumber" + std::to_string(p)));
        const QWidget* preview = f.Form().Control("picTureD" + std::to_string(p));
        EXPECT_EQ(number->text(), QString::number(p));
        // The bottom of a QRect is y + height - 1, so one more is the first row below it. A label
        // at y = 100 with height 12 has its bottom at 111, and the preview must start at 112:
        // touching, with no overlap.
        EXPECT_EQ(number->geometry().bottom() + 1, preview->y()) << p;
        EXPECT_EQ(number->x(), preview->x()) << p;
    }
}

// Until a picture is taken in, the status line says how to begin; then it says what happened.
TEST(QtMainWindow, TheStatusLineSaysHowToBeginUntilAPictureIsTakenIn) {
    Scratch scratch;
    const QString picture = scratch.Picture("first.png");
    MainWindowFixture f(scratch.settings);
    ShowActive(*f.window);
    auto* line = f.window->statusBar()->findChild<ElidedLabelWidget*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(f.window->LastEvent(), "Open (Ctrl+O), paste (Ctrl+V) or drop a picture to begin");
    // A shortened text would differ from the full event, so equality means that nothing was cut.
    EXPECT_EQ(line->text(), f.window->LastEvent()) << "the whole hint fits";
    f.platform.openAnswers.push_back(picture.toStdString());
    QTest::keyClick(f.window->windowHandle(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(f.window->LastEvent(), "Opened first.png");
}

// A text too long for the status line is shortened in the middle, keeps the window's width and
// shows whole in its tooltip; one that fits is shown as it is, with no tooltip.
TEST(QtMainWindow, ALongStatusTextIsShortenedInTheMiddleAndShownWholeInItsTooltip) {
    Scratch scratch;
    // The folder's name of 60 letters makes the path long enough to overflow the line. The folder
    // has to exist before the picture is written into it.
    ASSERT_TRUE(QDir(scratch.dir.path()).mkpath(QString(60, 'f')));
    const QString deep = scratch.Picture(QString(60, 'f') + "/a picture with a long name.png");
    MainWindowFixture f(scratch.settings);
    ShowActive(*f.window);
    const int width = f.window->width();
    auto* line = f.window->statusBar()->findChild<ElidedLabelWidget*>();
    OpenPictureByMenu(f, deep);
    // Deleting the file after it has joined the list brings out the message about a picture that
    // has gone, the long text this test needs.
    ASSERT_TRUE(QFile::remove(deep));
    QMenu* recent = f.window->Action("actionOpenRecent")->menu();
    emit recent->aboutToShow();
    ClickMenuItem(recent, "&1 a picture with a long name.png");
    const QString whole = QString::fromStdString(RecentPictureGoneText(deep.toStdString()));
    ASSERT_EQ(f.window->LastEvent(), whole);
    // A change of layout caused by the new text would wait in the event queue, so it is let
    // through before the width is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.window->width(), width);
    const QString shown = line->text();
    EXPECT_LT(shown.size(), whole.size());
    EXPECT_LE(line->fontMetrics().horizontalAdvance(shown), line->width());
    // 0x2026 is the ellipsis that marks the cut. It must not come first, so that some of the
    // beginning still shows.
    const qsizetype cut = shown.indexOf(QChar(0x2026));
    ASSERT_GT(cut, 0) << shown.toStdString();
    // What stands on each side of the ellipsis must be the true beginning and end of the text. Had
    // "abcdefgh" become "abc…gh", the cut would be at 3, and "abc" and "gh" would be compared.
    EXPECT_TRUE(whole.startsWith(shown.left(cut))) << shown.toStdString();
    EXPECT_TRUE(whole.endsWith(shown.mid(cut + 1))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("recent pictures")) << "the end of the sentence shows";
    EXPECT_EQ(line->toolTip(), whole);

    // A conversion gives a text that fits. It must clear the tooltip, or the line would still
    // explain the message before it.
    QTest::mouseClick(f.Form().Control("cmdClosest"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(line->text(), f.window->LastEvent());
    EXPECT_TRUE(line->toolTip().isEmpty());
}

// Picture data is said to be pasted or dropped as it was; a file copied in a file manager is
// pasted as that file, by the menu's key and by a right click alike.
TEST(QtMainWindow, PasteAndDropSayWhatTheyTookAndPasteTakesACopiedFile) {
    Scratch scratch;
    const QString copied = scratch.Picture("copied.png", 4);
    const QImage data = fixtures::Varied(20, 50);
    {
        MainWindowFixture f(scratch.settings);
        ShowActive(*f.window);
        f.platform.clipboard = data;
        QTest::keyClick(f.window->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f.window->LastEvent(), "Took the pasted picture in");
        QMimeData dropped;
        dropped.setImageData(fixtures::Varied(30, 10));
        Drop(f.window.get(), &dropped);
        EXPECT_EQ(f.window->LastEvent(), "Took the dropped picture in");
        EXPECT_TRUE(f.platform.messages.isEmpty());
    }
    for (const bool byKey : {true, false}) {
        // A settings folder for each turn. On a shared one, the second turn would find the picture
        // in the recent list left by the first, and the last check could not fail.
        QTemporaryDir settingsDir;
        MainWindowFixture f(settingsDir.filePath("s.ini"));
        ShowActive(*f.window);
        // The clipboard holds a path here and no image. The file is then treated as an opened one:
        // named in the status line and added to the recent pictures.
        f.platform.clipboardFile = copied;
        if (byKey) {
            QTest::keyClick(f.window->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::mouseClick(f.Form().Control("picTureD0"), Qt::RightButton, {}, QPoint(5, 5));
        }
        EXPECT_TRUE(f.platform.messages.isEmpty()) << f.platform.messages.join(" / ").toStdString();
        EXPECT_EQ(f.Form().Model().Original, SampledFile(copied, false)) << byKey;
        EXPECT_EQ(f.window->LastEvent(), "Opened copied.png") << byKey;
        EXPECT_EQ(f.window->RecentPictures(), QStringList{copied}) << byKey;
    }
}

// The open dialog of a new run starts in the folder where the last run's dialog ended.
TEST(QtMainWindow, TheOpenDialogStartsInTheLastFolderUsedAcrossRuns) {
    Scratch scratch;
    ASSERT_TRUE(QDir(scratch.dir.path()).mkpath("album"));
    const QString picture = scratch.Picture("album/dog.png");
    std::string firstFolder;
    {
        MainWindowFixture f(scratch.settings);
        ShowActive(*f.window);
        f.platform.openAnswers.push_back(picture.toStdString());
        QTest::keyClick(f.window->windowHandle(), Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(f.platform.openRequests.size(), 1u);
        // The folder offered when no earlier one is known, kept outside the block because the last
        // part of the test compares with it.
        firstFolder = f.platform.openRequests[0].initialFolder;
    }
    EXPECT_NE(firstFolder, scratch.dir.filePath("album").toStdString());
    MainWindowFixture f(scratch.settings);
    ShowActive(*f.window);
    QTest::keyClick(f.window->windowHandle(), Qt::Key_O, Qt::ControlModifier); // cancelled
    // The request is recorded although no answer was queued, so the starting folder can be read
    // from a dialog that was cancelled.
    ASSERT_EQ(f.platform.openRequests.size(), 1u);
    EXPECT_EQ(f.platform.openRequests[0].initialFolder, scratch.dir.filePath("album").toStdString());

    // A folder that has gone since is not offered.
    ASSERT_TRUE(QDir(scratch.dir.filePath("album")).removeRecursively());
    MainWindowFixture later(scratch.settings);
    ShowActive(*later.window);
    QTest::keyClick(later.window->windowHandle(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(later.platform.openRequests.size(), 1u);
    // The settings still name the album, but with the folder deleted the dialog starts where it
    // did in the first run.
    EXPECT_EQ(later.platform.openRequests[0].initialFolder, firstFolder);
}

// Esc and Return close the help pages, as they close a dialog.
TEST(QtMainWindow, HelpPagesCloseWithEscAndReturn) {
    // The action that opens a page, and the object name by which the page is found under the main
    // window.
    const std::pair<const char*, const char*> pages[] = {{"actionGettingStarted", "GettingStarted"},
                                                         {"actionAbout", "About"}};
    for (const auto& [action, name] : pages) {
        // Return is the key of the main block and Enter the one on the keypad; Qt tells them
        // apart, so both are tried.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            Scratch scratch;
            MainWindowFixture f(scratch.settings);
            ShowActive(*f.window);
            f.window->Action(action)->trigger();
            // A QPointer turns null when its widget is destroyed, so the last check sees that the
            // page was deleted and not merely hidden. The deferred deletes have to be sent first
            // for that.
            QPointer<QWidget> page = f.window->findChild<QWidget*>(name);
            ASSERT_TRUE(page);
            ASSERT_TRUE(QTest::qWaitForWindowActive(page));
            QTest::keyClick(page, key);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(page) << name << ", key " << key;
        }
    }
}

TEST(QtMainWindow, HelpPagesSayHowToStartAndWhatThisBuildIs) {
    Scratch scratch;
    MainWindowFixture f(scratch.settings);
    f.window->Action("actionGettingStarted")->trigger();
    f.window->Action("actionAbout")->trigger();
    auto* start = f.window->findChild<QWidget*>("GettingStarted");
    auto* about = f.window->findChild<QWidget*>("About");
    ASSERT_TRUE(start && about);
    EXPECT_TRUE(start->isVisible() && about->isVisible());
    const QString startText = start->findChild<QLabel*>()->text();
    EXPECT_TRUE(startText.contains("right-click") && startText.contains("Design View"));
    const QString aboutText = about->findChild<QLabel*>()->text();
    EXPECT_TRUE(aboutText.contains(TESSELLON_VERSION));
    // qVersion names the Qt library that is running, which can be newer than the one the program
    // was built with.
    EXPECT_TRUE(aboutText.contains(qVersion()));
    EXPECT_TRUE(aboutText.contains("Licence"));
}

TEST(QtMainWindow, EveryWindowShowsTheIcon) {
    Scratch scratch;
    MainWindowFixture f(scratch.settings);
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    // Asserted not null above, the icon must also carry all eight of its sizes, so that a size
    // left out of the resources is noticed.
    EXPECT_EQ(icon.availableSizes().size(), 8);
    // One pixel of the icon at 32 by 32 is enough to compare the main window's icon with the
    // program's.
    EXPECT_EQ(icon.pixmap(32).toImage().pixel(16, 2),
              f.window->windowIcon().pixmap(32).toImage().pixel(16, 2));
    f.window->Action("actionCollection")->trigger();
    f.window->Action("actionPalette")->trigger();
    f.window->Action("actionThanks")->trigger();
    for (QWidget* window : QList<QWidget*>{f.app.collection, f.app.paletteViewer, f.app.thanks}) {
        ASSERT_NE(window, nullptr);
        // Equal cache keys mean that the icons share the same data, so these windows show the
        // program's icon and none of their own.
        EXPECT_EQ(window->windowIcon().cacheKey(), icon.cacheKey()) << window->metaObject()->className();
    }
}

} // namespace
