// The "Picture" menu: its items change the options, the window is told, and redoing the conversion
// with each choice changes the previews.
#include "app/QtPictureMenu.h"

#include "../convert/ConvertingFixture.h"
#include "../convert/PictureFixtures.h"
#include "app/MainWindowConversion.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/Sampling.h"
#include "convert/StrayCells.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Fixture shared by the tests below. Members are built in the order they are declared, so options
// and window must stay above the menu that is constructed from them. The menu writes its choices
// into options, which the tests then read directly.
struct PictureMenu : testing::Test {
    QWidget window;
    PictureOptions options;
    QtPictureMenu menu{options, &window};
    int changes = 0;
    PictureMenu() {
        // Counts notifications, so a test can tell a click that changed something from one that
        // did not.
        menu.OptionsChanged = [this] { ++changes; };
        menu.FullPicture = [] { return fixtures::Photo(400, 300); };
    }
    // Picks an item with the mouse from the open menu.
    void Click(const QString& text) {
        // Items are found by their full text, including the & that marks the shortcut letter, so
        // changing a shortcut means changing the strings here too.
        QAction* action = menu.Action(text);
        // A failed ASSERT leaves only this helper, not the calling test, which carries on with its
        // next line.
        ASSERT_NE(action, nullptr) << text.toStdString();
        menu.Menu()->popup(QPoint(0, 0));
        // The popup has to be on screen before the click, because the mouse position comes from
        // the item's place in the laid-out menu.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.Menu()));
        QTest::mouseClick(menu.Menu(), Qt::LeftButton, {}, menu.Menu()->actionGeometry(action).center());
        menu.Menu()->hide();
    }
    // Collects the ticked items in menu order, so comparing the result also pins the order of the
    // items.
    QStringList Checked() const {
        QStringList checked;
        for (QAction* action : menu.Menu()->actions()) {
            if (action->isChecked()) {
                checked << action->text();
            }
        }
        return checked;
    }
};

TEST_F(PictureMenu, StartsAtTheDefaultsAndEachItemSetsItsChoice) {
    EXPECT_EQ(menu.Menu()->title(), "P&icture"); // Alt+P is "Show &Palette Form"
    // One tick for each of framing, sampling, matching, dithering and dither strength; stray cell
    // clean-up starts off and so is missing from the list.
    EXPECT_EQ(Checked(),
              (QStringList{"&Whole picture", "Sample &points", "&RGB distance", "&None", "Med&ium"}));
    struct Case {
        QString item;
        std::function<bool(const PictureOptions&)> holds;
    };
    // The order matters: every step must differ from the state left by the steps before it, or the
    // count of changes falls behind. Non-default choices therefore come first and the defaults
    // after them, with Medium last, following Light and Full.
    const Case cases[] = {
        {"Square from the &middle",
         [](const PictureOptions& o) { return o.framing == Framing::MiddleSquare; }},
        {"&Area average", [](const PictureOptions& o) { return o.sampling == Sampling::AreaAverage; }},
        {"Pi&xel art", [](const PictureOptions& o) { return o.sampling == Sampling::PixelArt; }},
        {"Clean &up stray cells", [](const PictureOptions& o) { return o.cleanup == kMenuCleanUpRun; }},
        {"P&erceptual", [](const PictureOptions& o) { return o.matching == Matching::Perceptual; }},
        {"Error &diffusion",
         [](const PictureOptions& o) { return o.dithering == Dithering::ErrorDiffusion; }},
        {"&Whole picture", [](const PictureOptions& o) { return o.framing == Framing::WholePicture; }},
        {"Sample &points", [](const PictureOptions& o) { return o.sampling == Sampling::SamplePoints; }},
        {"&RGB distance", [](const PictureOptions& o) { return o.matching == Matching::RgbDistance; }},
        {"&None", [](const PictureOptions& o) { return o.dithering == Dithering::None; }},
        {"Clean &up stray cells", [](const PictureOptions& o) { return o.cleanup == 0; }}, // off again
        {"&Light", [](const PictureOptions& o) { return o.ditherStrength == kLightDitherStrength; }},
        {"&Full", [](const PictureOptions& o) { return o.ditherStrength == kFullDitherStrength; }},
        {"Med&ium", [](const PictureOptions& o) { return o.ditherStrength == kMediumDitherStrength; }},
    };
    int expectedChanges = 0;
    bool cleaning = false;
    for (const Case& c : cases) {
        Click(c.item);
        EXPECT_TRUE(c.holds(options)) << c.item.toStdString();
        const bool toggles = c.item == "Clean &up stray cells"; // a check item of its own, on and off
        // The clean-up item appears twice: its first click turns this true, its second turns it
        // false. The other items must end up ticked after their click.
        cleaning = toggles ? !cleaning : cleaning;
        EXPECT_EQ(menu.Action(c.item)->isChecked(), toggles ? cleaning : true) << c.item.toStdString();
        // Exactly one notification per click, which makes 14 by the end of the table.
        EXPECT_EQ(changes, ++expectedChanges) << c.item.toStdString();
    }
    // The table ends on the default of each choice, so the whole struct must compare equal to a
    // fresh one.
    EXPECT_EQ(options, PictureOptions{});
    // Choosing what is already chosen changes nothing and redoes nothing.
    Click("&Whole picture");
    EXPECT_EQ(changes, expectedChanges);
}

TEST_F(PictureMenu, ChooseTheSquareTakesTheDialogsSquareAndCancelLeavesAllAsItWas) {
    std::optional<FrameRect> answer = FrameRect{20, 30, 100, 100};
    QImage askedOn;
    // Stands in for the dialog. It captures answer by reference, so resetting answer later makes
    // the same callback act as a cancelled dialog.
    menu.ChooseSquare = [&](const QImage& picture, const std::optional<FrameRect>&) {
        askedOn = picture;
        return answer;
    };
    Click("Square from the &middle");
    Click("&Choose the square\u2026");
    // The dialog is handed the picture that FullPicture returns, at its full 400 by 300.
    EXPECT_EQ(askedOn.size(), QSize(400, 300));
    EXPECT_EQ(options.framing, Framing::ChosenSquare);
    EXPECT_EQ(options.chosen, answer);
    // One change for the middle square and one for the chosen square.
    EXPECT_EQ(changes, 2);

    options.framing = Framing::MiddleSquare;
    options.chosen.reset();
    // The options were written behind the menu's back, so the ticks have to be brought into line
    // before the next click.
    menu.Sync();
    answer.reset(); // cancelled
    Click("&Choose the square\u2026");
    EXPECT_EQ(options.framing, Framing::MiddleSquare);
    EXPECT_TRUE(menu.Action("Square from the &middle")->isChecked());
    // Qt ticks a checkable item as it is clicked, before the answer is known, so a cancel has to
    // put the tick back on the former choice.
    EXPECT_FALSE(menu.Action("&Choose the square\u2026")->isChecked());
    // Still 2: neither Sync nor the cancelled dialog may notify.
    EXPECT_EQ(changes, 2);
}

// Bound to the rules alone, without the main window: each choice samples the picture again and
// redoes the conversion shown.
TEST_F(PictureMenu, EachChoiceRedoesTheConversionAndChangesThePreviews) {
    Converting program;
    QtPictureMenu bound(program.main.Picture, &window);
    const QImage photo = fixtures::Photo(400, 300);
    // Sampling fills Original, which the redo then converts, so the two calls must stay in this
    // order.
    const auto sampleAndRedo = [&] {
        SamplePicture(ViewOf(photo), false, program.main.Picture, program.main.Original);
        RedoShownConversion(program.module, program.main);
    };
    bound.OptionsChanged = sampleAndRedo;
    // Original has to be filled once before the first conversion is asked for below.
    sampleAndRedo();
    ConvertShown(program.module, program.main, ShownConversion::Closest);
    // Choices add up, since nothing is reset between items. Error diffusion comes before the
    // strengths, as a strength can only show while dithering is on, and Full comes first because
    // Medium is already the default.
    for (const char* item : {"Square from the &middle", "&Area average", "Pi&xel art", "P&erceptual",
                             "Error &diffusion", "&Full", "&Light", "Clean &up stray cells"}) {
        // A copy rather than a reference, as the trigger below replaces the previews it is
        // compared with.
        const auto before = program.main.Previews;
        bound.Action(item)->trigger();
        EXPECT_NE(program.main.Previews, before) << item;
    }
    // Redoing must keep the kind of conversion the user was looking at.
    EXPECT_EQ(program.main.Shown, ShownConversion::Closest);
}

} // namespace
