#include "app/QtUnsavedCollection.h"

#include "app/QtAppWindows.h"
#include "collection/CollectionChanges.h"
#include "collection/CollectionFiles.h"
#include "collection/frmACS.h"

namespace {

// The save without the collection window: only its message has somewhere to go.
class NoCollectionWindow final : public CollectionView {
public:
    explicit NoCollectionWindow(Platform& platform) : platform_(platform) {}
    void ShowModel() override {}
    void RefreshList(int) override {}
    int SelectedRow() const override { return -1; }
    void ShowMessage(const std::string& text) override {
        platform_.ShowMessage(QString::fromStdString(text));
    }

private:
    Platform& platform_;
};

void SaveCollection(AppWindows& app) {
    if (app.collection) {
        app.collection->cmdSave_Click();
        return;
    }
    CollectionWindowModel model;
    NoCollectionWindow view(app.platform);
    SaveAcs({app.module, model, app.dialog, app.platform, view});
}

} // namespace

bool ConfirmCollectionSaved(AppWindows& app, const char* question) {
    if (!CollectionHasUnsavedChanges(app.module)) {
        return true;
    }
    switch (app.platform.AskSaveChanges(question)) {
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        return false;
    case SaveChoice::Save:
        break;
    }
    SaveCollection(app);
    // A cancelled or failed save keeps the program open with the work in it.
    return !CollectionHasUnsavedChanges(app.module);
}
