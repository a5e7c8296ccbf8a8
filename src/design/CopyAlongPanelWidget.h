#pragma once
// The copy-along panel beside the Design View's tool column: by colour or by row, the order of the
// colours, the read-out line, and a list of the colours with their counts (by colour) or of the
// current row's runs (by row). It also owns the mode's keys, live wherever the focus is in the
// window while the panel shows. It shows the state and forwards the user's choices; the rules are
// in CopyAlong.

#include "design/CopyAlong.h"
#include "state/Module1.h"

#include <QString>
#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class CopyAlongPanelWidget : public QWidget {
    Q_OBJECT
public:
    explicit CopyAlongPanelWidget(QWidget* parent);

    void ShowState(const CopyAlongState& state, const Module1& module);

signals:
    void wayChosen(CopyAlongWay way);
    void orderChosen(ColorOrder order);
    void colorChosen(int color);
    void keyPressed(CopyAlongKey key);
    void leaveWanted();
    // "Start again": every tick of the pattern to go.
    void startAgainWanted();

private:
    void AddKey(const QKeySequence& sequence, CopyAlongKey key);

    QRadioButton* byColor_ = nullptr;
    QRadioButton* byRow_ = nullptr;
    QCheckBox* byCount_ = nullptr;
    QLabel* readOut_ = nullptr;
    QLabel* progress_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* keys_ = nullptr;
    QPushButton* startAgain_ = nullptr;
    CopyAlongWay shownWay_ = CopyAlongWay::ByColor;
    struct ListEntry {
        int color = 0;
        QString text;
        bool done = false; // no cell left
        bool operator==(const ListEntry&) const = default;
    };
    std::vector<ListEntry> shownEntries_;
    std::array<PackedColor, 15> shownColors_{}; // the swatches' colours, 1..15
};
