/*
 * Builds the menu so that each checkable item carries a test of the options, and Sync sets every
 * check mark by running those tests. A click goes through Choose, which changes the options, syncs
 * the marks and then reports a real change through OptionsChanged. The square item first asks for
 * a square and only then joins that path. The options are held by reference, so they must outlive
 * the menu object.
 */
#include "app/QtPictureMenu.h"

#include "app/frmChooseSquare.h"
#include "convert/StrayCells.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

QtPictureMenu::QtPictureMenu(PictureOptions& options, QWidget* parent)
    : QObject(parent), options_(options), parent_(parent), menu_(new QMenu("P&icture", parent)) {
    // Only the default: the function is looked up at each click, so a caller may put another in
    // its place after construction.
    ChooseSquare = [this](const QImage& picture, const std::optional<FrameRect>& start) {
        return frmChooseSquare::Choose(picture, start, parent_);
    };
    auto group = [this](const char* section) {
        menu_->addSection(section);
        auto* actions = new QActionGroup(this);
        actions->setExclusive(true);
        return actions;
    };
    auto add = [this](QActionGroup* actions, const char* text,
                      std::function<bool(const PictureOptions&)> isChecked,
                      std::function<void(PictureOptions&)> change) {
        QAction* action = menu_->addAction(text);
        action->setCheckable(true);
        actions->addAction(action);
        // The test is kept for Sync; an item added without one would never follow the options.
        items_.push_back({action, std::move(isChecked)});
        if (change) {
            // Bound to triggered, which setChecked does not emit, so the marks set by Sync never
            // come back here as choices. `change` is captured by copy because the connection
            // outlives this constructor.
            connect(action, &QAction::triggered, this, [this, change] { Choose(change); });
        }
        return action;
    };

    // A radio item that checks, and sets, one value of one of the options.
    auto choice = [&add](QActionGroup* actions, const char* text, auto field, auto value) {
        add(
            actions, text, [field, value](const PictureOptions& o) { return o.*field == value; },
            [field, value](PictureOptions& o) { o.*field = value; });
    };

    QActionGroup* framing = group("Framing");
    choice(framing, "&Whole picture", &PictureOptions::framing, Framing::WholePicture);
    choice(framing, "Square from the &middle", &PictureOptions::framing, Framing::MiddleSquare);
    // Added without a change function, since the square must be asked for before any option may be
    // set.
    QAction* choose = add(framing, "&Choose the square\u2026",
                          [](const PictureOptions& o) { return o.framing == Framing::ChosenSquare; }, {});
    connect(choose, &QAction::triggered, this, &QtPictureMenu::ChooseTheSquare);

    QActionGroup* sampling = group("Sampling");
    choice(sampling, "Sample &points", &PictureOptions::sampling, Sampling::SamplePoints);
    choice(sampling, "&Area average", &PictureOptions::sampling, Sampling::AreaAverage);
    choice(sampling, "Pi&xel art", &PictureOptions::sampling, Sampling::PixelArt);

    QActionGroup* matching = group("Matching");
    choice(matching, "&RGB distance", &PictureOptions::matching, Matching::RgbDistance);
    choice(matching, "P&erceptual", &PictureOptions::matching, Matching::Perceptual);

    QActionGroup* dithering = group("Dithering");
    choice(dithering, "&None", &PictureOptions::dithering, Dithering::None);
    choice(dithering, "Error &diffusion", &PictureOptions::dithering, Dithering::ErrorDiffusion);

    // How much of each cell's error diffusion passes on; every strength is the safe diffusion.
    QActionGroup* strength = group("Strength");
    // The marks compare for equality, so a strength other than these three leaves the whole group
    // unchecked.
    choice(strength, "&Light", &PictureOptions::ditherStrength, kLightDitherStrength);
    choice(strength, "Med&ium", &PictureOptions::ditherStrength, kMediumDitherStrength);
    choice(strength, "&Full", &PictureOptions::ditherStrength, kFullDitherStrength);

    // Not one of a group: a check item of its own.
    menu_->addSection("Clean-up");
    QAction* cleanup = menu_->addAction("Clean &up stray cells");
    cleanup->setCheckable(true);
    // Any positive clean-up counts as on, not just the run this item sets. Unticking writes 0
    // whatever the value was.
    items_.push_back({cleanup, [](const PictureOptions& o) { return o.cleanup > 0; }});
    connect(cleanup, &QAction::triggered, this, [this](bool checked) {
        Choose([checked](PictureOptions& o) { o.cleanup = checked ? kMenuCleanUpRun : 0; });
    });

    menu_->addSeparator();
    QAction* reset = menu_->addAction("Re&set to the original settings");
    // Assigning a default PictureOptions resets every option at once, those without a menu item
    // included. When they already hold the defaults, Choose sees no difference and reports
    // nothing.
    connect(reset, &QAction::triggered, this,
            [this] { Choose([](PictureOptions& o) { o = PictureOptions{}; }); });
    Sync();
}

void QtPictureMenu::Sync() {
    for (const Item& item : items_) {
        item.action->setChecked(item.isChecked(options_));
    }
}

QAction* QtPictureMenu::Action(const QString& text) const {
    for (QAction* action : menu_->actions()) {
        // Section titles are separators that carry text, so without this test a search for
        // "Framing" would return the title.
        if (!action->isSeparator() && action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

void QtPictureMenu::Choose(const std::function<void(PictureOptions&)>& change) {
    // The copy lets a click on the item already in force pass without a report, which spares the
    // window a needless new sampling.
    const PictureOptions before = options_;
    change(options_);
    // Runs even when nothing changed, and before the report, so that OptionsChanged finds marks
    // and options in agreement.
    Sync();
    if (options_ != before && OptionsChanged) {
        OptionsChanged();
    }
}

void QtPictureMenu::ChooseTheSquare() {
    // With no FullPicture set, or a null picture from it, no dialog opens and the click ends like
    // a cancelled one.
    const QImage picture = FullPicture ? FullPicture() : QImage();
    std::optional<FrameRect> square;
    if (!picture.isNull()) {
        square = ChooseSquare(picture, options_.chosen);
    }
    if (!square) {
        Sync(); // cancelled: the framing that was checked stays checked
        return;
    }
    // Framing and square change in one step, so OptionsChanged is called once and never sees the
    // new framing with the old square.
    Choose([&square](PictureOptions& o) {
        o.framing = Framing::ChosenSquare;
        o.chosen = square;
    });
}
