#include "app/QtAppWindows.h"

#include "app/frmThanks.h"
#include "collection/frmACS.h"
#include "design/frmTemplate.h"
#include "palette/frmPalette.h"

namespace {
template <typename Window> void CloseNow(QPointer<Window>& slot) {
    if (slot) {
        delete slot.data();
    }
}
} // namespace

void BringToFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

void AppWindows::CloseSecondaryWindows() {
    CloseNow(designView);
    CloseNow(collection);
    CloseNow(paletteViewer);
    CloseNow(thanks);
}
