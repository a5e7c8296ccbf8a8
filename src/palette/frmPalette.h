#pragma once
// The palette viewer: all 240 colours of the set in force; a double click excludes or restores one.

#include "palette/PaletteViewerModel.h"

#include <QWidget>
#include <map>
#include <string>

class ColorLabelGridWidget;

class frmPalette : public QWidget {
    Q_OBJECT
public:
    // `colors` are the set in force; `valid` says which of them conversion may use.
    frmPalette(const ColorTables& colors, ColorValidTable& valid);

    // Builds the grid when needed and fills it from the tables as they are now.
    void ShowColors();

    const PaletteViewerModel& Model() const { return model_; }
    // "cmdRevalid", "lblColorGrid" (the 240 colour labels), the headings and the numbers by name.
    QWidget* Control(const std::string& name) const;

    // The handlers.
    void lblColor_DblClick(int index);
    void cmdRevalid_Click();

signals:
    // "&Make All Valid" made every colour usable again: the viewer is to be shown again, refilled.
    void showAgainWanted();

private:
    void BuildControls();

    const ColorTables& colors_;
    ColorValidTable& valid_;
    PaletteViewerModel model_;
    ColorLabelGridWidget* grid_ = nullptr;
    std::map<std::string, QWidget*> controls_;
};
