#pragma once
// Files dragged onto a window: the first local file of a drag, and a text box that passes a drag of
// files on to its window instead of taking the paths as text.

#include <QString>
#include <functional>

class QEvent;
class QDropEvent;
class QMimeData;

// The first local file a drag carries; empty when it carries none.
QString FirstLocalFile(const QMimeData* data);

// For an event filter on a text box: a drag carrying files is accepted and its drop handed to
// `drop`, the window's own; returns whether the event was taken so.
bool PassFileDragToWindow(QEvent* event, const std::function<void(QDropEvent*)>& drop);
