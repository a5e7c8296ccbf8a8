#pragma once
// The Design View: the enlarged, numbered pattern grid with its options and tools.

#include <QWidget>

struct AppWindows;

class frmTemplate : public QWidget {
    Q_OBJECT
public:
    explicit frmTemplate(AppWindows& app);

    // A left click on result preview `palette` of the main window.
    static void OpenResult(AppWindows& app, int palette);
    // The one way into the Design View: lays it out from the main window's options and shows it.
    static void RefreshDesignView(AppWindows& app);

private:
    AppWindows& app_;
};
