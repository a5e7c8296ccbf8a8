/*
 * Shows the palette model in a fixed-size window and passes clicks on to the model's functions.
 * Construction only builds the widgets; the colours appear once ShowColors has filled the model. A
 * double click changes the caller's validity table and one label, whereas the button changes the
 * whole table and leaves the refill to whoever receives showAgainWanted.
 */
#include "palette/frmPalette.h"

#include "palette/ColorLabelGridWidget.h"

#include <QLabel>
#include <QPushButton>

namespace {
QRect PixelRect(const TwipRect& place) {
    return {TwipsToPixels(place.left), TwipsToPixels(place.top), TwipsToPixels(place.width),
            TwipsToPixels(place.height)};
}
} // namespace

// Both tables are held by reference, so they must outlive the window.
frmPalette::frmPalette(const ColorTables& colors, ColorValidTable& valid)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), colors_(colors), valid_(valid) {
    setWindowTitle("Palette Viewer");
    setFixedSize(TwipsToPixels(kPaletteViewerWidthTwips), TwipsToPixels(kPaletteViewerHeightTwips));
    BuildControls();
}

void frmPalette::BuildControls() {
    // The labels lie under every other control and meet none of them.
    grid_ = new ColorLabelGridWidget(model_, this);
    // The grid covers the whole window, so it needs the fixed size set before BuildControls runs.
    grid_->setGeometry(rect());
    grid_->setObjectName("lblColorGrid");
    controls_["lblColorGrid"] = grid_;
    connect(grid_, &ColorLabelGridWidget::labelDoubleClicked, this, &frmPalette::lblColor_DblClick);

    for (const PaletteViewerControl& entry : PaletteViewerControls()) {
        const QString caption = QString::fromStdString(entry.caption);
        QWidget* widget = nullptr;
        if (entry.isButton) {
            auto* button = new QPushButton(caption, this);
            connect(button, &QPushButton::clicked, this, &frmPalette::cmdRevalid_Click);
            widget = button;
        } else {
            auto* label = new QLabel(caption, this);
            if (entry.centred) {
                label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            }
            widget = label;
        }
        widget->setGeometry(PixelRect(entry.place));
        widget->setObjectName(QString::fromStdString(entry.name));
        // The map only looks widgets up by name; their parent, this window, owns and deletes them.
        controls_[entry.name] = widget;
    }
}

QWidget* frmPalette::Control(const std::string& name) const {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

void frmPalette::ShowColors() {
    FillPaletteViewer(model_, colors_, valid_);
    // Filling changes the model without telling the widget, so the repaint has to be requested.
    grid_->update();
}

void frmPalette::lblColor_DblClick(int index) {
    ToggleColorLabel(model_, valid_, index);
    grid_->UpdateLabel(index);
}

void frmPalette::cmdRevalid_Click() {
    MakeAllColorsValid(valid_);
    emit showAgainWanted();
}
