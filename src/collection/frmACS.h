#pragma once
// The collection window: the named patterns of the collection, their preview and the ACS file.

#include <QWidget>

struct AppWindows;

class frmACS : public QWidget {
    Q_OBJECT
public:
    explicit frmACS(AppWindows& app);

    // "Show &ACS Form": shows the window, then rebuilds its list.
    static void ShowCollection(AppWindows& app);
    // Rebuilds the name list after any change of the collection.
    static void RefreshCollectionList(AppWindows& app);
    // A double click on the Design View's small preview: adds the current pattern.
    static void AddCurrentPattern(AppWindows& app);

private:
    AppWindows& app_;
};
