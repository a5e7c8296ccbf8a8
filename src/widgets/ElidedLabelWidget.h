#pragma once
// A one-line label that never asks for more room than it has: a text too long for it is shortened
// in the middle with "…", and then the whole text is its tooltip. The status line's last event,
// whose texts name paths, is one.

#include <QLabel>
#include <QString>

class ElidedLabelWidget : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabelWidget(QWidget* parent = nullptr);

    // The whole text, as set; text() is what fits.
    void SetFullText(const QString& text);
    const QString& FullText() const { return full_; }

    // As wide as the window makes it, never wider: a long text must not widen a fixed-size window.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();

    QString full_;
};
