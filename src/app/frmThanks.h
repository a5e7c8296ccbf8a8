#pragma once
// The credits window: fixed thank-you text, modeless.

#include <QWidget>

struct AppWindows;

class frmThanks : public QWidget {
    Q_OBJECT
public:
    explicit frmThanks(AppWindows& app);
};
