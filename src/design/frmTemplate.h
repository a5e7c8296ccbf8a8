#pragma once
// The Design View: the enlarged, numbered pattern grid with its options and tools. The window
// holds the model of its controls and copies it onto the screen; the rules live in core.

#include "design/DesignEditor.h"
#include "design/DesignViewModel.h"

#include <QWidget>
#include <array>
#include <map>
#include <optional>
#include <string>

struct AppWindows;
class BackdropWidget;
class CellGridWidget;
class CopyAlongPanelWidget;
class LegendWidget;
class PreviewWidget;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

class frmTemplate : public QWidget {
    Q_OBJECT
public:
    explicit frmTemplate(AppWindows& app);

    // A left click on result preview `palette` of the main window.
    static void OpenResult(AppWindows& app, int palette);
    // The one way into the Design View once a pattern has been put into PatternGrid: a new history,
    // then the view laid out from the main window's options and shown.
    static void RefreshDesignView(AppWindows& app);

    const DesignViewModel& Model() const { return model_; }
    CellGridWidget& Grid() const { return *grid_; }
    // Every control by name: "lblCell" (the grid), "lblColors" (the legend), "chkColors1".."15",
    // "frmSelectedColor", "optColor0".."15", "cmbPalette", "picTureDT".."picTureDT4",
    // "lblToolTipText", the tools and the buttons by their names.
    QWidget* Control(const std::string& name) const;

    // The handlers, one per control event.
    void lblCell_MouseDown(int n, Qt::MouseButton button);
    void optColor_Click(int k);
    void optTool_Click(PaintTool tool);
    void cmdMirrorHorizontal_Click();
    void cmdMirrorVertical_Click();
    void cmdClear_Click();
    void cmdUndo_Click();
    void cmdRefresh_Click();
    void cmdToACC_Click();
    void cmbPalette_Click(int index);
    void Background_DblClick();
    void Divider_DblClick();
    void picTureDT_DblClick();
    void cmdCopyAlong_Click(bool on);
    void CopyAlong_KeyPress(CopyAlongKey key);
    void CopyAlong_WayClick(CopyAlongWay way);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void BuildControls();
    void ShowBackgroundToolTip(const QPoint& globalPos);
    // RefreshDesignView on this window: options, model, screen.
    void Refresh();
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
    void BuildCopyAlong();
    // Shows the copy-along state: the cells whose look changed, the panel, the tools; with `size`,
    // also the window's size for the mode: grown from its normal size while on, that size again off.
    void ShowCopyAlong(bool size);
    template <typename Action> void RunCopyAlong(Action action);

    AppWindows& app_;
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
    QButtonGroup* toolGroup_ = nullptr;
    QButtonGroup* colorGroup_ = nullptr;
    CopyAlongPanelWidget* copyAlong_ = nullptr;
    std::optional<QSize> normalSize_; // the size the copy-along mode grew the window from
};
