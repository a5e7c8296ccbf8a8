#include "app/QtPictureMenu.h"

#include "app/frmChooseSquare.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

QtPictureMenu::QtPictureMenu(PictureOptions& options, QWidget* parent)
    : QObject(parent), options_(options), parent_(parent), menu_(new QMenu("P&icture", parent)) {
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
        items_.push_back({action, std::move(isChecked)});
        if (change) {
            connect(action, &QAction::triggered, this, [this, change] { Choose(change); });
        }
        return action;
    };

    QActionGroup* framing = group("Framing");
    add(
        framing, "&Whole picture", [](const PictureOptions& o) { return o.framing == Framing::WholePicture; },
        [](PictureOptions& o) { o.framing = Framing::WholePicture; });
    add(
        framing, "Square from the &middle",
        [](const PictureOptions& o) { return o.framing == Framing::MiddleSquare; },
        [](PictureOptions& o) { o.framing = Framing::MiddleSquare; });
    QAction* choose = add(framing, "&Choose the square\u2026",
                          [](const PictureOptions& o) { return o.framing == Framing::ChosenSquare; }, {});
    connect(choose, &QAction::triggered, this, &QtPictureMenu::ChooseTheSquare);

    QActionGroup* sampling = group("Sampling");
    add(
        sampling, "Sample &points",
        [](const PictureOptions& o) { return o.sampling == Sampling::SamplePoints; },
        [](PictureOptions& o) { o.sampling = Sampling::SamplePoints; });
    add(
        sampling, "&Area average",
        [](const PictureOptions& o) { return o.sampling == Sampling::AreaAverage; },
        [](PictureOptions& o) { o.sampling = Sampling::AreaAverage; });

    QActionGroup* matching = group("Matching");
    add(
        matching, "&RGB distance",
        [](const PictureOptions& o) { return o.matching == Matching::RgbDistance; },
        [](PictureOptions& o) { o.matching = Matching::RgbDistance; });
    add(
        matching, "P&erceptual", [](const PictureOptions& o) { return o.matching == Matching::Perceptual; },
        [](PictureOptions& o) { o.matching = Matching::Perceptual; });

    QActionGroup* dithering = group("Dithering");
    add(
        dithering, "&None", [](const PictureOptions& o) { return o.dithering == Dithering::None; },
        [](PictureOptions& o) { o.dithering = Dithering::None; });
    add(
        dithering, "Error &diffusion",
        [](const PictureOptions& o) { return o.dithering == Dithering::ErrorDiffusion; },
        [](PictureOptions& o) { o.dithering = Dithering::ErrorDiffusion; });
    Sync();
}

void QtPictureMenu::Sync() {
    for (const Item& item : items_) {
        item.action->setChecked(item.isChecked(options_));
    }
}

QAction* QtPictureMenu::Action(const QString& text) const {
    for (const Item& item : items_) {
        if (item.action->text() == text) {
            return item.action;
        }
    }
    return nullptr;
}

void QtPictureMenu::Choose(const std::function<void(PictureOptions&)>& change) {
    const PictureOptions before = options_;
    change(options_);
    Sync();
    if (options_ != before && OptionsChanged) {
        OptionsChanged();
    }
}

void QtPictureMenu::ChooseTheSquare() {
    const QImage picture = FullPicture ? FullPicture() : QImage();
    std::optional<FrameRect> square;
    if (!picture.isNull()) {
        square = ChooseSquare(picture, options_.chosen);
    }
    if (!square) {
        Sync(); // cancelled: the framing that was checked stays checked
        return;
    }
    Choose([&square](PictureOptions& o) {
        o.framing = Framing::ChosenSquare;
        o.chosen = square;
    });
}
