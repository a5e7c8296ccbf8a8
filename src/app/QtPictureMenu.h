#pragma once
// The "P&icture" menu: framing, sampling, matching, dithering and its strength as radio items bound to
// the main window's PictureOptions, "Choose the square…", "Clean up stray cells" and "Reset to the
// original settings". Every change calls
// OptionsChanged, with which the main window samples the held picture again and redoes the conversion shown.

#include "convert/PictureOptions.h"

#include <QImage>
#include <QObject>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

class QtPictureMenu : public QObject {
    Q_OBJECT
public:
    // The menu is owned by `parent` (the main window), the options by its model.
    QtPictureMenu(PictureOptions& options, QWidget* parent);

    QMenu* Menu() const { return menu_; }

    // Called after every change of the options.
    std::function<void()> OptionsChanged;
    // The held picture at its own size, for the square dialog.
    std::function<QImage()> FullPicture;
    // Asks for a square on `picture`, starting from the current one; nothing when cancelled. By
    // default the square dialog.
    std::function<std::optional<FrameRect>(const QImage& picture, const std::optional<FrameRect>& start)>
        ChooseSquare;

    // Checks the items that the options hold (after they changed elsewhere, e.g. a new picture
    // dropped the chosen square).
    void Sync();

    // The menu's item with `text` (as shown, "&" included), for the window and its tests.
    QAction* Action(const QString& text) const;

private:
    void Choose(const std::function<void(PictureOptions&)>& change);
    void ChooseTheSquare();

    PictureOptions& options_;
    QWidget* parent_;
    QMenu* menu_;
    struct Item {
        QAction* action;
        std::function<bool(const PictureOptions&)> isChecked;
    };
    std::vector<Item> items_;
};
