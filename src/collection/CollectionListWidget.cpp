/*
 * Overrides the two places where the base list would drop the selection or mark a row by itself:
 * the choice of selection command and the arrival of focus.
 */
#include "collection/CollectionListWidget.h"

CollectionListWidget::CollectionListWidget(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QItemSelectionModel::SelectionFlags CollectionListWidget::selectionCommand(const QModelIndex& index,
                                                                           const QEvent* event) const {
    if (!index.isValid()) {
        return QItemSelectionModel::NoUpdate;
    }
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    // Ctrl+click on the selected row comes back from the base as Deselect; ClearAndSelect selects
    // that same row again instead.
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) {
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    }
    return command;
}

void CollectionListWidget::focusInEvent(QFocusEvent* event) {
    // Taken before the base handler, which may set a current row itself.
    const bool nothingCurrent = !currentIndex().isValid();
    QListWidget::focusInEvent(event);
    // The view makes its first row current when it gets the focus, which frames that row.
    if (nothingCurrent && selectedItems().isEmpty()) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}
