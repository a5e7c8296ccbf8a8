#pragma once
// The credits window: fixed thank-you text, modeless.

#include <QWidget>

class frmThanks : public QWidget {
    Q_OBJECT
public:
    frmThanks();
};
