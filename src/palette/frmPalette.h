#pragma once
// The palette viewer: all 240 colours of the set in force; a double click excludes or restores one.

#include "palette/PaletteViewerModel.h"

#include <QWidget>
#include <map>
#include <string>

struct AppWindows;
class ColorLabelGridWidget;

class frmPalette : public QWidget {
    Q_OBJECT
public:
    explicit frmPalette(AppWindows& app);

    // Builds the grid when needed, fills it from the tables and shows the viewer.
    static void ShowPaletteViewer(AppWindows& app);

    const PaletteViewerModel& Model() const { return model_; }
    // "cmdRevalid", "lblColorGrid" (the 240 colour labels), the headings and the numbers by name.
    QWidget* Control(const std::string& name) const;

    // The handlers.
    void lblColor_DblClick(int index);
    void cmdRevalid_Click();

private:
    void BuildControls();

    AppWindows& app_;
    PaletteViewerModel model_;
    ColorLabelGridWidget* grid_ = nullptr;
    std::map<std::string, QWidget*> controls_;
};
