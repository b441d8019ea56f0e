// The game window: element widgets built from the layout table, kept in step with Form1.
#include "qt/gamewindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "qt/accessibility.h"
#include "qt/elementwidgets.h"
#include "qt/fonts.h"
#include "qt/keyrouting.h"
#include "qt/pictures.h"
#include "qt/text.h"
#include "ui/layout.h"
#include "ui/reach.h"

namespace janken {
namespace {

using E = ElementId;

// A layout fill as a colour: the style's button face where the layout asks for the system's.
QColor colourOf(Fill fill, const QPalette& palette) {
    if (fill.kind == Fill::Solid) return QColor(fill.red, fill.green, fill.blue);
    if (fill.kind == Fill::ButtonFace) return palette.color(QPalette::Button);
    return Qt::transparent;
}

QRect pixelRect(const Placement& p, float widthTwips) {
    return QRect(toPixels(p.left), toPixels(p.top),
                 qRound(widthTwips / static_cast<float>(kTwipsPerPixel)), toPixels(p.height));
}

// A pointer position in the twips the handlers speak.
std::pair<float, float> toTwips(const QPointF& p) {
    return {static_cast<float>(p.x() * kTwipsPerPixel), static_cast<float>(p.y() * kTwipsPerPixel)};
}

}  // namespace

GameWindow::GameWindow(Form1& form, QWidget* parent) : QWidget(parent), form_(form) {
    setWindowTitle(qtext(kAppTitle));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(toPixels(kClientWidthTwips), toPixels(kClientHeightTwips));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(withJapaneseFallback(font()));
    setMouseTracking(true);

    // Every picture of the game fits at once in a generous cache: each is decoded only once.
    QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), 64 * 1024));
    // Title-bar and task-switcher sizes only: decoding the large desktop icon would delay the first
    // frame.
    QIcon icon;
    for (const char* size : {"16", "32", "48"})
        icon.addPixmap(loadPicture(std::string("icon-") + size + ".png", 1.0));
    setWindowIcon(icon);

    // Parents before children: the form's own elements, then the panel's.
    for (ElementParent pass : {ElementParent::Form1, ElementParent::Frame1}) {
        for (const Placement& place : layoutTable()) {
            const ElementInfo& info = elementInfo(place.id);
            if (info.parent != pass) continue;
            QWidget* owner = pass == ElementParent::Form1 ? static_cast<QWidget*>(this)
                                                          : widgets_[slot(E::Frame1)];
            widgets_[slot(place.id)] = createElement(info, place, owner);
        }
    }
    stackElements();
    wireInput();
    new KeyRouter(*this, form_);  // owned by the window

    QPointer<GameWindow> guard(this);
    form_.onChange([guard](ElementId id, Property property) {
        if (guard) guard->showState(id, property);
    });
    // After the window's own listener, so what is announced is what is already shown.
    followForAssistiveTechnology(*this, form_);
}

QWidget* GameWindow::createElement(const ElementInfo& info, const Placement& place,
                                   QWidget* parent) {
    const Element& state = form_.element(info.id);
    const QColor fill = colourOf(place.fill, palette());
    QWidget* w = nullptr;
    switch (info.kind) {
        case ElementKind::PictureBox: w = new PictureBox(place.picture, fill, parent); break;
        case ElementKind::CommandButton: {
            auto* button = new QPushButton(qtext(state.Caption), parent);
            button->setFocusPolicy(Qt::NoFocus);
            w = button;
            break;
        }
        case ElementKind::Panel: {
            w = new PanelFrame(qtext(state.Caption), fill, parent);
            break;
        }
        case ElementKind::PictureButton: w = new PictureButton(place.picture, parent); break;
        case ElementKind::FilledRect:
        case ElementKind::Rect: w = new ShapeElement(fill, parent); break;
        case ElementKind::Label: {
            auto* label = new QLabel(qtext(state.Caption), parent);
            label->setAutoFillBackground(true);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            QPalette colours = label->palette();
            colours.setColor(QPalette::Window, fill);
            if (info.id == E::lblMsg) {
                colours.setColor(QPalette::WindowText, colourOf(kMessageText, colours));
                label->setFont(messageFont());
                label->setTextFormat(Qt::PlainText);
            }
            label->setPalette(colours);
            w = label;
            break;
        }
        case ElementKind::Image: w = new ImageElement(place.picture, parent); break;
    }
    w->setObjectName(qtext(info.name) +
                     (info.index == kNoIndex ? QString() : QStringLiteral("_%1").arg(info.index)));
    w->setAttribute(
        Qt::WA_NoMousePropagation);  // movement over an element never reaches the background
    const bool bar = info.kind == ElementKind::FilledRect;
    w->setGeometry(pixelRect(place, bar ? state.Width : static_cast<float>(place.width)));
    if (info.kind == ElementKind::CommandButton || info.kind == ElementKind::PictureButton)
        w->setEnabled(state.Enabled);
    w->setVisible(state.Visible);
    return w;
}

void GameWindow::stackElements() {
    // Raised from the bottom of each parent's stack up, so the top of it ends on top.
    for (ElementParent parent : {ElementParent::Form1, ElementParent::Frame1}) {
        const auto stack = stackOrder(parent);
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) widgets_[slot(*it)]->raise();
    }
}

void GameWindow::wireInput() {
    auto* image1 = static_cast<ImageElement*>(widgets_[slot(E::Image1)]);
    auto* image2 = static_cast<ImageElement*>(widgets_[slot(E::Image2)]);
    auto* image3 = static_cast<ImageElement*>(widgets_[slot(E::Image3)]);
    auto* image4 = static_cast<ImageElement*>(widgets_[slot(E::Image4)]);
    image1->onPointerMove([this](const QPointF& p) {
        const auto [x, y] = toTwips(p);
        form_.Image1_MouseMove(0, 0, x, y);
    });
    image3->onPointerMove([this](const QPointF& p) {
        const auto [x, y] = toTwips(p);
        form_.Image3_MouseMove(0, 0, x, y);
    });
    // Qt has already found the widget under the pointer: its click runs the element's handler.
    image2->onClick([this] { runClick(form_, E::Image2); });
    image4->onClick([this] { runClick(form_, E::Image4); });
    // A title image is reached where a point of it is on top (images are never disabled).
    image1->onReachCheck([this] { return canReach(form_, E::Image1); });
    image2->onReachCheck([this] { return canReach(form_, E::Image2); });
    image3->onReachCheck([this] { return canReach(form_, E::Image3); });
    image4->onReachCheck([this] { return canReach(form_, E::Image4); });

    for (E button : {E::comMsg, E::gu, E::ty, E::pa})
        connect(static_cast<QPushButton*>(widgets_[slot(button)]), &QPushButton::clicked, this,
                [this, button] { runClick(form_, button); });
}

void GameWindow::showState(ElementId id, Property property) {
    QWidget* w = widgets_[slot(id)];
    const Element& state = form_.element(id);
    switch (property) {
        case Property::Visible: w->setVisible(state.Visible); break;
        case Property::Enabled: w->setEnabled(state.Enabled); break;
        case Property::Caption:
            if (auto* label = qobject_cast<QLabel*>(w)) label->setText(qtext(state.Caption));
            break;
        case Property::Width: w->setGeometry(pixelRect(placement(id), state.Width)); break;
    }
}

void GameWindow::centreOnScreen() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
        centreWhenFramed_ = !isVisible();
    }
}

void GameWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The window manager has framed the window: centre the frame once. Where the window manager
    // then places the window elsewhere, that stands.
    if (centreWhenFramed_ && isVisible() && frameGeometry() != geometry()) {
        centreWhenFramed_ = false;
        centreOnScreen();
    }
}

void GameWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The background picture is larger than the window: only the part the window shows is decoded.
    painter.drawPixmap(0, 0, loadPicture(kBackgroundPicture, devicePixelRatioF(), size()));
}

void GameWindow::mouseMoveEvent(QMouseEvent* event) {
    const auto [x, y] = toTwips(event->position());
    form_.Form_MouseMove(static_cast<int>(event->buttons()), static_cast<int>(event->modifiers()),
                         x, y);
}

void GameWindow::enterEvent(QEnterEvent* event) {
    // The pointer may come in over the background without moving once it is there.
    if (childAt(event->position().toPoint()) == nullptr) {
        const auto [x, y] = toTwips(event->position());
        form_.Form_MouseMove(0, 0, x, y);
    }
}

void GameWindow::closeEvent(QCloseEvent* event) {
    int cancel = 0;
    form_.Form_Unload(cancel);
    event->accept();  // closing always goes on
}

}  // namespace janken
