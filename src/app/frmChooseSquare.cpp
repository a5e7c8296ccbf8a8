/*
 * Lets the user pick a square on a scaled picture. The dialog owns the square as a SquareChoice in
 * picture pixels, together with the scale; the area widget inside it turns mouse and key events
 * into moves of that square and draws it. Positions pass through two conversions: the margin is
 * taken off the mouse position, then the scale is divided out, and drawing goes the opposite way.
 * After each change the area refreshes the dialog's text and schedules its own repaint, so both
 * show the same square.
 */
#include "app/frmChooseSquare.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Side of a corner handle in screen pixels. It is odd so that a handle has a middle pixel: 9 / 2 =
// 4 pixels lie on either side of it.
constexpr int kHandle = 9;
// Room around the picture for the corner handles, which are centred on the square's corners.
constexpr int kHandleRoom = kHandle / 2 + 1;

// The picture as shown: shrunk smoothly, or enlarged by whole steps with every pixel kept sharp.
QPixmap ShownPicture(const QImage& picture, double scale) {
    // A long, thin picture can shrink to less than one pixel across: 3000 × 1 at scale 0.5 would
    // give a height of 0, and thus an empty pixmap, without the lower bound.
    const int width = std::max(1, static_cast<int>(picture.width() * scale));
    const int height = std::max(1, static_cast<int>(picture.height() * scale));
    const Qt::TransformationMode mode = scale > 1.0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    return QPixmap::fromImage(picture.scaled(width, height, Qt::IgnoreAspectRatio, mode));
}

} // namespace

// The picture with the square over it, in a margin that holds the handles whole; turns mouse and
// keys into moves of the square.
class ChooseSquareArea final : public QWidget {
public:
    // The picture is scaled once, here, so the dialog must have set its scale_ before it creates
    // the area.
    ChooseSquareArea(frmChooseSquare& dialog, const QImage& picture)
        : QWidget(&dialog), dialog_(dialog), shown_(ShownPicture(picture, dialog.scale_)) {
        setFixedSize(shown_.size() + QSize(2 * kHandleRoom, 2 * kHandleRoom));
        setFocusPolicy(Qt::StrongFocus);
        // Without tracking, Qt sends move events only while a button is held, and the cursor could
        // not change when it passes over a corner.
        setMouseTracking(true);
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.translate(kHandleRoom, kHandleRoom);
        painter.drawPixmap(0, 0, shown_);
        const QRect square = ShownSquare();
        // Dim what lies outside the square, so the pattern's part stands out.
        QRegion outside(shown_.rect());
        outside -= QRegion(square);
        painter.setClipRegion(outside);
        painter.fillRect(shown_.rect(), QColor(0, 0, 0, 110));
        painter.setClipping(false);
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
        // height, hence the reduction by one.
        painter.drawRect(square.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        for (const QPoint corner :
             {square.topLeft(), square.topRight(), square.bottomLeft(), square.bottomRight()}) {
            painter.drawRect(QRect(corner - QPoint(kHandle / 2, kHandle / 2), QSize(kHandle, kHandle)));
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        const QPoint at = PicturePoint(event);
        // Corners are tried before the inside, because a handle overlaps the square and would
        // otherwise start a move instead of a resize.
        corner_ = CornerAt(at);
        if (!corner_) {
            const QRect square = ShownSquare();
            if (!square.contains(at)) {
                // A press beside the square brings its middle there first.
                const FrameRect& s = dialog_.choice_.Square();
                // A press at picture column 100 with a square 32 wide asks for the left edge at
                // 100 - 16 = 84; MoveTo keeps the result inside the picture.
                dialog_.choice_.MoveTo(ToPicture(at.x()) - s.width / 2, ToPicture(at.y()) - s.height / 2);
            }
            const FrameRect& s = dialog_.choice_.Square();
            // Measured after the possible move above, so the grip fits the square's real place
            // even if the picture's edge held it back. The first mouse move then causes no jump.
            grip_ = QPoint(ToPicture(at.x()) - s.x, ToPicture(at.y()) - s.y);
            setCursor(Qt::ClosedHandCursor);
        }
        dragging_ = true;
        Changed();
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = PicturePoint(event);
        if (!dragging_) {
            setCursor(CornerAt(at) ? Qt::SizeFDiagCursor : Qt::OpenHandCursor);
            return;
        }
        if (corner_) {
            // Resizing works with the edges between pixels, moving with whole pixels, so the two
            // use different roundings.
            dialog_.choice_.DragCorner(*corner_, ToPictureEdge(at.x()), ToPictureEdge(at.y()));
        } else {
            // Taking the grip off keeps the same point of the square under the mouse during the
            // whole drag.
            dialog_.choice_.MoveTo(ToPicture(at.x()) - grip_.x(), ToPicture(at.y()) - grip_.y());
        }
        Changed();
    }

    // Forgets the corner as well, so the next press decides anew between resizing and moving.
    void mouseReleaseEvent(QMouseEvent*) override {
        dragging_ = false;
        corner_.reset();
        setCursor(Qt::OpenHandCursor);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // One shown pixel a press (at least one picture pixel); ten with Shift.
        const int step = std::max(1, static_cast<int>(std::lround(1.0 / dialog_.scale_))) *
                         (event->modifiers() & Qt::ShiftModifier ? 10 : 1);
        int dx = 0;
        int dy = 0;
        switch (event->key()) {
        case Qt::Key_Left:
            dx = -step;
            break;
        case Qt::Key_Right:
            dx = step;
            break;
        case Qt::Key_Up:
            dy = -step;
            break;
        case Qt::Key_Down:
            dy = step;
            break;
        default:
            // The base class leaves the event unaccepted, so keys such as Enter and Escape go on
            // to the dialog.
            QWidget::keyPressEvent(event);
            return;
        }
        dialog_.choice_.MoveBy(dx, dy);
        Changed();
    }

private:
    // Where the mouse is, measured from the picture's corner.
    static QPoint PicturePoint(const QMouseEvent* event) {
        return event->position().toPoint() - QPoint(kHandleRoom, kHandleRoom);
    }
    // Rounds down to the pixel under the mouse: at scale 4, positions 0 to 3 give 0 and 4 gives 1.
    // Left of the picture, -1 gives -1, where a plain cast would give 0.
    int ToPicture(int shown) const { return static_cast<int>(std::floor(shown / dialog_.scale_)); }
    // A corner lands on the pixel edge nearest the mouse.
    int ToPictureEdge(int shown) const { return static_cast<int>(std::lround(shown / dialog_.scale_)); }
    int ToShown(int picture) const { return static_cast<int>(std::lround(picture * dialog_.scale_)); }

    // Both edges are converted from picture edges, rather than the width on its own, so the
    // square's outline stays on pixel borders. The second point is inclusive in QRect, hence the
    // -1: at scale 4, x = 2 and width 3 give 8 to 19, twelve screen pixels.
    QRect ShownSquare() const {
        const FrameRect& s = dialog_.choice_.Square();
        const int left = ToShown(s.x);
        const int top = ToShown(s.y);
        return QRect(QPoint(left, top), QPoint(ToShown(s.x + s.width) - 1, ToShown(s.y + s.height) - 1));
    }

    // A corner catches the mouse up to 9 / 2 + 1 = 5 screen pixels away in each direction, one
    // more than its handle covers. On a tiny square these zones overlap, and the first match in
    // the list wins, beginning with the top left.
    std::optional<SquareCorner> CornerAt(QPoint at) const {
        const QRect square = ShownSquare();
        const std::pair<QPoint, SquareCorner> corners[] = {
            {square.topLeft(), SquareCorner::TopLeft},
            {square.topRight(), SquareCorner::TopRight},
            {square.bottomLeft(), SquareCorner::BottomLeft},
            {square.bottomRight(), SquareCorner::BottomRight},
        };
        for (const auto& [point, corner] : corners) {
            if (std::abs(at.x() - point.x()) <= kHandle / 2 + 1 &&
                std::abs(at.y() - point.y()) <= kHandle / 2 + 1) {
                return corner;
            }
        }
        return std::nullopt;
    }

    void Changed() {
        dialog_.ShowSquareText();
        update();
    }

    frmChooseSquare& dialog_;
    QPixmap shown_;
    bool dragging_ = false;
    std::optional<SquareCorner> corner_;
    QPoint grip_; // where in the square (picture pixels) the mouse holds it
};

// Order matters here: the area reads scale_ while it is being built, and ShowSquareText writes to
// squareText_, so each must exist first. SquareChoice needs a picture with pixels, so an empty
// image is passed to it as 1 × 1.
frmChooseSquare::frmChooseSquare(const QImage& picture, const std::optional<FrameRect>& start,
                                 QWidget* parent, QSize fitInto)
    : QDialog(parent), choice_(std::max(1, picture.width()), std::max(1, picture.height()), start) {
    setWindowTitle("Choose the square");
    if (fitInto.isEmpty()) {
        const QScreen* screen =
            parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
        const QSize free = screen ? screen->availableGeometry().size() : QSize(1024, 768);
        // Leaves room for the help text, the buttons and the window's frame: a free area of 1920 ×
        // 1080 gives the picture at most 1536 × 756.
        fitInto = QSize(free.width() * 4 / 5, free.height() * 7 / 10);
    }
    scale_ = SquareDialogScale(picture.width(), picture.height(), fitInto.width(), fitInto.height());
    auto* layout = new QVBoxLayout(this);
    auto* help = new QLabel("Drag the square, or its corners to resize it. Arrow keys move it; with Shift in "
                            "bigger steps. The pattern is made from what lies inside.",
                            this);
    help->setWordWrap(true);
    layout->addWidget(help);
    area_ = new ChooseSquareArea(*this, picture);
    layout->addWidget(area_, 0, Qt::AlignCenter);
    squareText_ = new QLabel(this);
    layout->addWidget(squareText_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Ties the dialog's size to its contents; the area has a fixed size, so stretching the window
    // would gain nothing.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowSquareText();
    area_->setFocus();
}

QPoint frmChooseSquare::PictureOrigin() const {
    return {kHandleRoom, kHandleRoom};
}

void frmChooseSquare::ShowSquareText() {
    const FrameRect& s = choice_.Square();
    // %1 stands twice because a square has one side length, and a single arg call fills both
    // places.
    squareText_->setText(QString("%1 \u00D7 %1 pixels at %2, %3 of the %4 \u00D7 %5 picture")
                             .arg(s.width)
                             .arg(s.x)
                             .arg(s.y)
                             .arg(choice_.PictureWidth())
                             .arg(choice_.PictureHeight()));
}

std::optional<FrameRect> frmChooseSquare::Choose(const QImage& picture, const std::optional<FrameRect>& start,
                                                 QWidget* parent) {
    frmChooseSquare dialog(picture, start, parent);
    // exec blocks until the dialog is closed. The square is returned by value, so it outlives the
    // dialog on the stack.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Square();
}
