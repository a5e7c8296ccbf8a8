#pragma once
// The palette viewer: all 240 colours of the set in force; a double click excludes or restores one.

#include <QWidget>

struct AppWindows;

class frmPalette : public QWidget {
    Q_OBJECT
public:
    explicit frmPalette(AppWindows& app);

    // Builds the grid when needed, fills it from the tables and shows the viewer.
    static void ShowPaletteViewer(AppWindows& app);

private:
    AppWindows& app_;
};
