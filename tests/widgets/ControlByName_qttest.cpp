#include "widgets/QtControlByName.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A window whose button sits inside a frame, as the main window's options do.
struct Window {
    Window() {
        auto* frame = new QGroupBox(&window);
        frame->setObjectName("frmOptions");
        button = new QPushButton(frame);
        button->setObjectName("cmdGo");
        auto* label = new QLabel(&window);
        label->setObjectName("lblNote");
    }
    QWidget window;
    QPushButton* button = nullptr;
};

TEST(ControlByName, FindsTheControlInsideFramesAsItsType) {
    Window w;
    EXPECT_EQ(ControlByName<QPushButton>(w.window, "cmdGo"), w.button);
    EXPECT_EQ(ControlByName<QAbstractButton>(w.window, "cmdGo"), w.button);
}

// A typo, or a control of another kind, fails at once and says which control.
TEST(ControlByName, AMissingNameOrAnotherKindFailsNamingTheControl) {
    struct Case {
        const char* name;
        const char* said;
    };
    const Case cases[] = {
        {"cmdGoo", "QWidget has no QPushButton named \"cmdGoo\""},
        {"lblNote", "QWidget has no QPushButton named \"lblNote\" (it is a QLabel)"},
    };
    Window w;
    for (const Case& c : cases) {
        try {
            ControlByName<QPushButton>(w.window, c.name);
            ADD_FAILURE() << c.name << " was found";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), c.said);
        }
    }
}

} // namespace
