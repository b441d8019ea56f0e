// The widgets that draw the game's elements: picture boxes, title images and rectangles.
#pragma once

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string_view>

namespace janken {

// A picture box: sunken border, background colour, picture at natural size from the
// top-left corner, clipped to the box. The picture is decoded when first painted.
class PictureBox : public QFrame {
public:
    PictureBox(std::string_view picture, QColor background, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string_view picture_;
    QColor background_;
};

// A windowless title image: its picture at natural size over whatever lies beneath.
// Reacts to the pointer's arrival and movement, and to a click, only where asked to.
class ImageElement : public QWidget {
public:
    ImageElement(std::string_view picture, QWidget* parent);

    // Called when the pointer arrives on or moves over the image (empty: the image ignores
    // movement).
    void onPointerMove(std::function<void(const QPointF&)> handler);
    // Called when the image is clicked: pressed and released over it.
    void onClick(std::function<void()> handler);
    // Tells whether a click could land on the image now (for assistive technology).
    void onReachCheck(std::function<bool()> reachable) { reachable_ = std::move(reachable); }
    // Whether a click on the image does anything, whether one could land there now, and doing
    // it (for assistive technology, which checks both first).
    bool clickable() const { return static_cast<bool>(click_); }
    bool reachable() const { return reachable_ && reachable_(); }
    void click() const {
        if (click_) click_();
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::string_view picture_;
    std::function<void(const QPointF&)> move_;
    std::function<void()> click_;
    std::function<bool()> reachable_;
    bool pressed_ = false;
};

// A push button showing a picture centred and no text; the picture is decoded when the
// button is first shown, so the title screen does not pay for it.
class PictureButton : public QPushButton {
public:
    PictureButton(std::string_view picture, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string_view picture_;
    qreal loadedRatio_ = 0;
};

// A captioned panel: a solid background with an etched border and the caption set into its top
// line.
class PanelFrame : public QWidget {
public:
    PanelFrame(const QString& caption, QColor background, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QColor background_;
};

// A rectangle with a thin black border, filled with one colour.
class ShapeElement : public QWidget {
public:
    ShapeElement(QColor fill, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
};

}  // namespace janken
