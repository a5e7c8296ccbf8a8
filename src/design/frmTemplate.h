#pragma once
// The Design View: the enlarged, numbered pattern grid with its options and tools. The window
// holds the model of its controls and copies it onto the screen; the rules live in core.

#include "design/DesignEditor.h"
#include "design/DesignViewModel.h"
#include "design/DesignViewOptionsFrame.h"

#include <QWidget>
#include <array>
#include <map>
#include <optional>
#include <string>

class BackdropWidget;
class CellGridWidget;
class CopyAlongPanelWidget;
class GridRulerWidget;
class LegendWidget;
class Platform;
class PreviewWidget;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class TickMemoryFile;

class frmTemplate : public QWidget {
    Q_OBJECT
public:
    // `options` is where the options are typed, and outlives the view; without one the view takes
    // the defaults. `ticks`, when given, keeps copy along's ticks between runs and outlives the view.
    frmTemplate(Module1& module, Platform& platform, DesignViewOptionsFrame* options,
                TickMemoryFile* ticks = nullptr);

    // The one way into the Design View once a pattern has been put into PatternGrid: a new history,
    // then the view laid out from the options and shown.
    void ShowNewPattern();

    const DesignViewModel& Model() const { return model_; }
    CellGridWidget& Grid() const { return *grid_; }
    // Every control by name: "lblCell" (the grid), "lblColors" (the legend), "chkColors1".."15",
    // "frmSelectedColor", "optColor0".."15", "cmbPalette", "picTureDT".."picTureDT4",
    // "lblToolTipText", the tools and the buttons by their names ("cmdRedo" among them).
    QWidget* Control(const std::string& name) const;

    // The handlers, one per control event.
    void lblCell_MouseDown(int n, Qt::MouseButton button);
    void optColor_Click(int k);
    void optTool_Click(PaintTool tool);
    void cmdMirrorHorizontal_Click();
    void cmdMirrorVertical_Click();
    void cmdClear_Click();
    void cmdUndo_Click();
    void cmdRedo_Click();
    void cmdRefresh_Click();
    void cmdToACC_Click();
    void cmbPalette_Click(int index);
    void Background_DblClick();
    void Divider_DblClick();
    void picTureDT_DblClick();
    void cmdCopyAlong_Click(bool on);
    void CopyAlong_KeyPress(CopyAlongKey key);
    void CopyAlong_WayClick(CopyAlongWay way);
    void CopyAlong_StartAgainClick();

signals:
    // A double click on picTureDT: the pattern shown is to go into the collection.
    void addToCollectionWanted();
    // "&Sheet…", Ctrl+P and Ctrl+E: the design sheet of the pattern shown, in its window, printed,
    // or exported as a picture.
    void sheetWanted();
    void printWanted();
    void exportPictureWanted();
    // What the view shows may have changed: after every edit and every refresh.
    void shownChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void BuildControls();
    void ShowBackgroundToolTip(const QPoint& globalPos);
    // The view laid out again from the options, the same pattern and history: model, screen.
    void Refresh();
    DesignViewOptions ReadOptions() const;
    // Copies the whole model onto the controls.
    void ShowModel();
    // Shows what an edit changed, once: the touched cells, the previews, the buttons.
    void ShowChanges();
    void ShowSelections();
    DesignEditor Editor();
    template <typename Edit> void RunEdit(Edit edit);
    QWidget* Name(QWidget* widget, const std::string& name);
    // The push button of a tool control (all but the three tool options).
    QPushButton* Button(ToolControl control) const;
    void BuildUndoKeys();
    void BuildCopyAlong();
    // Shows the copy-along state: the cells whose look changed, the panel, the tools; with `size`,
    // also the window's size for the mode: grown from its normal size while on, that size again off.
    void ShowCopyAlong(bool size);
    template <typename Action> void RunCopyAlong(Action action);
    // The ticks kept in the memory and its file, when they changed.
    void KeepTicks();
    // The grid's reach and the numbers along its edges, which the mode brings and takes away.
    void FollowCopyAlongLayout();

    Module1& module_;
    Platform& platform_;
    DesignViewOptionsFrame* options_;
    TickMemoryFile* ticks_;
    DesignViewModel model_;
    std::map<std::string, QWidget*> controls_;
    BackdropWidget* backdrop_ = nullptr;
    CellGridWidget* grid_ = nullptr;
    LegendWidget* legend_ = nullptr;
    QWidget* selector_ = nullptr;
    std::array<QRadioButton*, 16> optColor_{};
    std::array<QCheckBox*, 16> chkColors_{}; // 1..15
    QComboBox* cmbPalette_ = nullptr;
    std::array<PreviewWidget*, 4> previews_{};
    std::array<QWidget*, kToolControlCount> tools_{};
    QPushButton* cmdRedo_ = nullptr;
    QButtonGroup* toolGroup_ = nullptr;
    QButtonGroup* colorGroup_ = nullptr;
    CopyAlongPanelWidget* copyAlong_ = nullptr;
    GridRulerWidget* topNumbers_ = nullptr;
    GridRulerWidget* leftNumbers_ = nullptr;
    std::optional<QSize> normalSize_; // the size the copy-along mode grew the window from
};
