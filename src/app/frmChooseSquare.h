#pragma once
// "Choose the square…": the held picture scaled to fit the screen (a small one enlarged by whole
// steps) with a square on it that the user
// drags (inside it) and resizes (by its corners), or moves with the arrow keys, Shift for bigger
// steps. OK takes the square; Cancel changes nothing.

#include "app/SquareChoice.h"

#include <QDialog>
#include <QImage>
#include <optional>

class QLabel;

class frmChooseSquare : public QDialog {
    Q_OBJECT
public:
    // `fitInto` bounds the shown picture; empty means most of the screen's free area.
    frmChooseSquare(const QImage& picture, const std::optional<FrameRect>& start, QWidget* parent = nullptr,
                    QSize fitInto = {});

    FrameRect Square() const { return choice_.Square(); }
    // Where the picture is drawn, scaled by Scale(), the square over it; the picture's top-left
    // corner lies at PictureOrigin() in it, a margin around holding the corner handles.
    QWidget* PictureArea() const { return area_; }
    QPoint PictureOrigin() const;
    double Scale() const { return scale_; }

    // Shows the dialog modally: the square chosen, or nothing when cancelled.
    static std::optional<FrameRect> Choose(const QImage& picture, const std::optional<FrameRect>& start,
                                           QWidget* parent);

private:
    friend class ChooseSquareArea;
    void ShowSquareText();

    SquareChoice choice_;
    double scale_ = 1.0;
    QWidget* area_ = nullptr;
    QLabel* squareText_ = nullptr;
};
