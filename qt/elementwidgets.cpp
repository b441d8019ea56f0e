// Drawing and pointer handling of the game's own element widgets.
#include "qt/elementwidgets.h"

#include <QEnterEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>

#include "qt/pictures.h"

namespace janken {

// The frame style and line width of 2 draw the sunken border; contentsRect() then excludes it, so
// the fill and picture in paintEvent stay inside it.
PictureBox::PictureBox(std::string_view picture, QColor background, QWidget* parent)
    : QFrame(parent), picture_(picture), background_(background) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(2);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    {
        // The painter lives in its own block so it is destroyed before QFrame::paintEvent paints
        // the border, because a widget can have only one active painter at a time.
        QPainter painter(this);
        const QRect inside = contentsRect();
        painter.fillRect(inside, background_);
        // The clip keeps a picture larger than the box from spilling over the border drawn
        // afterwards.
        painter.setClipRect(inside);
        painter.drawPixmap(inside.topLeft(), loadPicture(picture_, devicePixelRatioF()));
    }
    QFrame::paintEvent(event);  // the border
}

ImageElement::ImageElement(std::string_view picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {}

void ImageElement::onPointerMove(std::function<void(const QPointF&)> handler) {
    move_ = std::move(handler);
    // Tracking is on only while a handler is set, so moves with no button held reach
    // mouseMoveEvent only then.
    setMouseTracking(static_cast<bool>(move_));
}

void ImageElement::onClick(std::function<void()> handler) { click_ = std::move(handler); }

void ImageElement::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, loadPicture(picture_, devicePixelRatioF()));
}

void ImageElement::enterEvent(QEnterEvent* event) {
    // A pointer that jumps straight onto the image may bring no movement with it.
    if (move_) move_(event->position());
}

void ImageElement::mouseMoveEvent(QMouseEvent* event) {
    if (move_) move_(event->position());
}

void ImageElement::mousePressEvent(QMouseEvent* event) {
    // A press with any other button clears the flag, so a later left release alone is no click.
    pressed_ = event->button() == Qt::LeftButton;
}

void ImageElement::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press, then a left release inside the image; dragging off before
    // releasing cancels it.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && click_) click_();
}

PictureButton::PictureButton(std::string_view picture, QWidget* parent)
    : QPushButton(parent), picture_(picture) {
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::showEvent(QShowEvent* event) {
    // loadedRatio_ starts at 0, so the first show always loads; later shows reload only when the
    // device pixel ratio has changed.
    if (loadedRatio_ != devicePixelRatioF()) {
        loadedRatio_ = devicePixelRatioF();
        const QPixmap pixmap = loadPicture(picture_, loadedRatio_);
        setIcon(QIcon(pixmap));
        // The icon size is in device-independent pixels: a 200-pixel-wide pixmap at ratio 2.0 is
        // shown 100 wide.
        setIconSize(pixmap.deviceIndependentSize().toSize());
    }
    QPushButton::showEvent(event);
}

PanelFrame::PanelFrame(const QString& caption, QColor background, QWidget* parent)
    : QWidget(parent), caption_(caption), background_(background) {
    setAccessibleName(caption);
}

void PanelFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    // Etched line: a dark line with a light one just inside it, half a text line down.
    const QFontMetrics metrics = fontMetrics();
    // Half the text height puts the top line through the middle of the caption.
    const int line = metrics.height() / 2;
    // The 2-pixel inset on the right and bottom leaves room for the light copy shifted down and
    // right by one pixel.
    const QRect outer = rect().adjusted(0, line, -2, -2);
    painter.setPen(background_.darker(160));
    painter.drawRect(outer);
    painter.setPen(background_.lighter(170));
    painter.drawRect(outer.translated(1, 1));
    // The caption interrupts the top line.
    const QRect captionRect(8, 0, metrics.horizontalAdvance(caption_) + 6, metrics.height());
    painter.fillRect(captionRect, background_);
    painter.setPen(Qt::white);
    painter.drawText(captionRect, Qt::AlignCenter, caption_);
}

ShapeElement::ShapeElement(QColor fill, QWidget* parent) : QWidget(parent), fill_(fill) {}

void ShapeElement::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // A black fill inset by one pixel leaves a one-pixel black border.
    painter.fillRect(rect().adjusted(1, 1, -1, -1), fill_);
}

}  // namespace janken
