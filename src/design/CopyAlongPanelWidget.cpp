/*
 * Builds the copy-along panel, turns clicks and keys into signals, and redraws itself from the
 * state it is handed. Nothing here changes that state: a choice goes out as a signal, and the
 * panel shows its effect when ShowState is next called. ShowState remembers the way, entries and
 * swatch colours it last showed, so that a call with little changed leaves the list and its scroll
 * position alone.
 */
#include "design/CopyAlongPanelWidget.h"

#include "design/QtLabelPainter.h"
#include "design/RowRuns.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int kSwatch = 22;

// A palette colour with its number on it, as the legend shows it.
QIcon Swatch(const Module1& module, int v) {
    QPixmap pixmap(kSwatch, kSwatch);
    const PackedColor color = module.PaletteColors(v, module.CurrentPalette);
    pixmap.fill(ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // The outline reaches one pixel past the given width and height, so 21 by 21 fills the 22
    // pixel square to its edge.
    painter.drawRect(0, 0, kSwatch - 1, kSwatch - 1);
    painter.setPen(ToQColor(ShiftColor(color, 100)));
    QFont font = CellFont(8);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, kSwatch, kSwatch), Qt::AlignCenter, QString::number(v));
    return QIcon(pixmap);
}

const char* const kColorKeys = "N / P or Tab / Shift+Tab: next / previous\n"
                               "color, at its first cell not ticked\n"
                               "Arrows: move the cursor\n"
                               "Space or a click: tick a cell off\n"
                               "Right click: that cell's color\n"
                               "Esc: leave";
const char* const kRowKeys = "Up / Down or K / J: previous / next row\n"
                             "Left / Right: the row's runs one by one\n"
                             "Enter: tick the run (or row) off, go on\n"
                             "Click: that row, or a cell of it\n"
                             "Esc: leave";

// A new text lays the panel out again; the same text need not.
void SetText(QLabel* label, const QString& text) {
    if (label->text() != text) {
        label->setText(text);
    }
}

} // namespace

// The controls are children of the panel, which deletes them with itself. They take no keyboard
// focus, so Space, Tab and the arrows reach the shortcuts made at the end instead of working a
// button or the list.
CopyAlongPanelWidget::CopyAlongPanelWidget(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    // The application's palette is set outright so that the panel doesn't take on colours given to
    // its parent.
    setPalette(QApplication::palette());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);

    auto* ways = new QButtonGroup(this);
    byColor_ = new QRadioButton("&By Color", this);
    byRow_ = new QRadioButton("By Ro&w", this);
    auto* wayRow = new QHBoxLayout;
    for (QRadioButton* option : {byColor_, byRow_}) {
        option->setFocusPolicy(Qt::NoFocus); // the mode's keys stay with the mode
        ways->addButton(option);
        wayRow->addWidget(option);
    }
    layout->addLayout(wayRow);
    // The signal is clicked, not toggled: ShowState sets the buttons by setChecked, which doesn't
    // emit clicked, so showing a state never comes back as a user's choice. The check box below
    // relies on the same.
    connect(byColor_, &QRadioButton::clicked, this, [this] { emit wayChosen(CopyAlongWay::ByColor); });
    connect(byRow_, &QRadioButton::clicked, this, [this] { emit wayChosen(CopyAlongWay::ByRow); });

    byCount_ = new QCheckBox("Most cells &first", this);
    byCount_->setObjectName("copyAlongByCount");
    byCount_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(byCount_);
    connect(byCount_, &QCheckBox::clicked, this,
            [this](bool on) { emit orderChosen(on ? ColorOrder::Count : ColorOrder::Number); });

    readOut_ = new QLabel(this);
    readOut_->setObjectName("copyAlongReadOut");
    readOut_->setWordWrap(true);
    QFont big = font();
    // Qt gives a pixel size of -1 for a font set in points, and then the point size is scaled
    // instead. In pixels the result is a whole number: 13 becomes 19.
    if (big.pixelSize() > 0) { // the application's font is set in pixels
        big.setPixelSize(big.pixelSize() * 3 / 2);
    } else {
        big.setPointSizeF(big.pointSizeF() * 1.5);
    }
    big.setBold(true);
    readOut_->setFont(big);
    // Room for two lines is kept even when the text takes one, so the controls below don't shift
    // as it wraps and unwraps.
    readOut_->setMinimumHeight(QFontMetrics(big).lineSpacing() * 2);
    readOut_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(readOut_);

    progress_ = new QLabel(this);
    progress_->setObjectName("copyAlongProgress");
    layout->addWidget(progress_);

    list_ = new QListWidget(this);
    list_->setObjectName("copyAlongList");
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setIconSize(QSize(kSwatch, kSwatch));
    list_->setUniformItemSizes(true); // no text laid out to find where an item lies
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(list_, 1);
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // By row the entries are runs, whose stored colour is no choice to make, so a click sends
        // nothing.
        if (shownWay_ == CopyAlongWay::ByColor) {
            emit colorChosen(item->data(Qt::UserRole).toInt());
        }
    });

    startAgain_ = new QPushButton("Start again", this);
    startAgain_->setObjectName("copyAlongStartAgain");
    startAgain_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(startAgain_, 0, Qt::AlignLeft);
    connect(startAgain_, &QPushButton::clicked, this, &CopyAlongPanelWidget::startAgainWanted);

    keys_ = new QLabel(this);
    keys_->setObjectName("copyAlongKeys");
    QPalette grey = keys_->palette();
    grey.setColor(QPalette::WindowText, grey.color(QPalette::PlaceholderText));
    keys_->setPalette(grey);
    layout->addWidget(keys_);

    AddKey(Qt::Key_N, CopyAlongKey::NextColor);
    AddKey(Qt::Key_P, CopyAlongKey::PreviousColor);
    AddKey(Qt::Key_Tab, CopyAlongKey::NextColor);
    // A shortcut matches the exact key and modifiers, so the forms in which Shift+Tab can arrive
    // are each bound.
    AddKey(Qt::Key_Backtab, CopyAlongKey::PreviousColor); // Shift+Tab, as the keyboard sends it
    AddKey(Qt::SHIFT | Qt::Key_Backtab, CopyAlongKey::PreviousColor);
    AddKey(Qt::SHIFT | Qt::Key_Tab, CopyAlongKey::PreviousColor);
    AddKey(Qt::Key_Up, CopyAlongKey::Up);
    AddKey(Qt::Key_K, CopyAlongKey::Up);
    AddKey(Qt::Key_Down, CopyAlongKey::Down);
    AddKey(Qt::Key_J, CopyAlongKey::Down);
    AddKey(Qt::Key_Left, CopyAlongKey::Left);
    AddKey(Qt::Key_Right, CopyAlongKey::Right);
    AddKey(Qt::Key_Space, CopyAlongKey::Tick);
    AddKey(Qt::Key_Return, CopyAlongKey::Tick);
    AddKey(Qt::Key_Enter, CopyAlongKey::Tick);
    auto* escape = new QShortcut(Qt::Key_Escape, this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &CopyAlongPanelWidget::leaveWanted);
}

void CopyAlongPanelWidget::AddKey(const QKeySequence& sequence, CopyAlongKey key) {
    // Owned by the panel: live only while it shows, that is while the mode is on.
    auto* shortcut = new QShortcut(sequence, this);
    // The default context too, but stated because the keys depend on it: the shortcut works while
    // any widget of the window has the focus, not just the panel.
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(true);
    connect(shortcut, &QShortcut::activated, this, [this, key] { emit keyPressed(key); });
}

// Brings every control in line with the state. The order matters: the old way is compared before
// it is overwritten, the list is rebuilt before its current entry is looked up, and the scroll to
// the top comes before the selection, which may scroll again to show the chosen entry.
void CopyAlongPanelWidget::ShowState(const CopyAlongState& state, const Module1& module) {
    const PatternTable& pattern = module.PatternGrid;
    const bool byRow = state.way == CopyAlongWay::ByRow;
    const bool wayChanged = shownWay_ != state.way;
    shownWay_ = state.way;
    (byRow ? byRow_ : byColor_)->setChecked(true);
    byCount_->setChecked(state.order == ColorOrder::Count);
    byCount_->setEnabled(!byRow);
    // Counted once, for the read-out and the list alike.
    std::vector<ColorRun> runs;
    // Just one of the two lists is filled, by the way in use; the read-out is handed both.
    std::vector<ColorCount> used;
    if (byRow) {
        runs = RowRuns(pattern, state.row);
    } else {
        used = ColorsUsed(pattern, state.progress, state.order);
    }
    // A run never breaks across lines: "3 × 15" stays together.
    SetText(readOut_, QString::fromStdString(CopyAlongReadOut(state, used, runs))
                          .replace(" \u00D7 ", "\u00A0\u00D7\u00A0"));
    SetText(progress_, QString::fromStdString(CopyAlongProgressText(state)));
    SetText(keys_, byRow ? kRowKeys : kColorKeys);

    // The list is built again only when what it lists changes: moving between colours only
    // moves the selection.
    std::vector<ListEntry> entries;
    if (byRow) {
        for (const ColorRun& run : runs) {
            entries.push_back({run.color, QString("%1 \u00D7 %2").arg(run.count).arg(run.color), false});
        }
    } else {
        for (const ColorCount& count : used) {
            entries.push_back({count.color, QString::fromStdString(ColorLeftText(count)), count.left == 0});
        }
    }
    // The swatches follow the colours they show, which a new colour set changes too.
    std::array<PackedColor, 15> colors{};
    // Colour v sits at index v - 1. While no palette is chosen (CurrentPalette under 1) the
    // colours stay at their default, and the palette table is not read.
    for (int v = 1; v <= 15; ++v) {
        colors[static_cast<std::size_t>(v - 1)] =
            module.CurrentPalette >= 1 ? module.PaletteColors(v, module.CurrentPalette) : PackedColor{};
    }
    // Entries compare by colour, text and done, so ticking a cell rebuilds the list by colour
    // because the count in its text changes. By row the entries hold no ticks, so ticking within
    // the same row leaves them alone.
    const bool rebuilt = entries != shownEntries_ || colors != shownColors_;
    if (rebuilt) {
        list_->clear();
        for (const ListEntry& entry : entries) {
            // A run may have a colour outside 1..15, such as 0; it is listed with its text and an
            // empty icon.
            const bool swatch = entry.color >= 1 && entry.color <= 15;
            auto* item =
                new QListWidgetItem(swatch ? Swatch(module, entry.color) : QIcon(), entry.text, list_);
            // The colour travels with the item, because its position doesn't tell it: unused
            // colours are left out, and the order may be by count.
            item->setData(Qt::UserRole, entry.color);
            if (entry.done) {
                item->setForeground(list_->palette().color(QPalette::PlaceholderText));
            }
        }
        shownEntries_ = std::move(entries);
        shownColors_ = colors;
    }
    if (wayChanged || (byRow && rebuilt)) {
        list_->scrollToTop(); // a row's runs read from its first, wherever the last list was scrolled
    }
    QListWidgetItem* current = nullptr;
    if (byRow) {
        // Runs count from 1 and list rows from 0, so run 3 is item 2. Run 0 stands for the whole
        // row and selects nothing.
        current = state.run >= 1 ? list_->item(state.run - 1) : nullptr;
    }
    // Looked up by stored colour. When no entry has the state's colour, as with 0 before one is
    // chosen, current stays null.
    for (int i = 0; !byRow && i < list_->count(); ++i) {
        if (list_->item(i)->data(Qt::UserRole).toInt() == state.color) {
            current = list_->item(i);
        }
    }
    // The selection is checked as well as the current item, since Qt keeps them apart and an item
    // can be current without being highlighted. For the same reason a null current item is
    // followed by clearing the selection. When both already agree nothing is set, which leaves the
    // user's scrolling as it was.
    if (current != list_->currentItem() || (current && !current->isSelected())) {
        list_->setCurrentItem(current);
        if (!current) {
            list_->clearSelection();
        }
    }
}
