/*
 * Finds local files among a drag's URLs and lets an event filter hand URL drags to a window's own
 * drop function.
 */
#include "widgets/QtFileDrag.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

QString FirstLocalFile(const QMimeData* data) {
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

bool PassFileDragToWindow(QEvent* event, const std::function<void(QDropEvent*)>& drop) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    // Enter and move events derive from QDropEvent, so one cast serves all three types.
    auto* drag = static_cast<QDropEvent*>(event);
    if (!drag->mimeData()->hasUrls()) {
        return false;
    }
    if (type == QEvent::Drop) {
        drop(drag);
    } else {
        drag->acceptProposedAction();
    }
    return true;
}
