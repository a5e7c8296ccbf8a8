#pragma once
// lstNames: a list in which the user can choose another entry but never choose none. A click on the
// blank area under the last name, or a Ctrl+click on the selected one, keeps the selection (the
// name box, the preview and the buttons go on working on it); only the program clears it, when the
// list is rebuilt. With nothing selected, no row shows the focus frame of the current row.

#include <QListWidget>

class CollectionListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit CollectionListWidget(QWidget* parent = nullptr);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void focusInEvent(QFocusEvent* event) override;
};
