// Keys routed to the same handlers as clicks, only where a click could land, one step per press.
#include "keyrouting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <optional>

#include "form1.h"
#include "gamewindow.h"
#include "layout.h"

namespace janken {
namespace {

using E = ElementId;

// Points of a rectangle the pointer could rest on: the centre first, then a 4-pixel grid
// that also takes in the last row and column, so even a thin uncovered strip is found.
template <typename Test>
std::optional<QPoint> firstPoint(const QRect& area, Test test) {
    if (test(area.center())) return area.center();
    auto steps = [](int from, int to) {
        QList<int> values;
        for (int v = from; v < to; v += 4) values << v;
        if (values.isEmpty() || values.last() != to) values << to;
        return values;
    };
    const QList<int> xs = steps(area.left(), area.right());
    for (int y : steps(area.top(), area.bottom()))
        for (int x : xs)
            if (test(QPoint(x, y))) return QPoint(x, y);
    return std::nullopt;
}

// Where, in the element's own coordinates, a click would land on it; none if it cannot.
std::optional<QPoint> landingPoint(const QWidget* element) {
    if (!element->isVisible() || !element->isEnabled()) return std::nullopt;
    const QWidget* window = element->window();
    return firstPoint(element->rect(), [&](QPoint p) { return window->childAt(element->mapTo(window, p)) == element; });
}

std::optional<QPoint> backgroundPoint(const QWidget* window) {
    if (!window->isVisible() || !window->isEnabled()) return std::nullopt;
    return firstPoint(window->rect(), [&](QPoint p) { return window->childAt(p) == nullptr; });
}

float twips(int pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

// One physical key: its scan code where the platform gives one (the same for press and
// release whatever the modifiers), else its key code.
quint64 physicalKey(const QKeyEvent& key) {
    if (key.nativeScanCode() != 0) return key.nativeScanCode();
    return (quint64{1} << 32) | static_cast<quint32>(key.key());
}

}  // namespace

bool pointerCanReach(const QWidget* element) { return landingPoint(element).has_value(); }

KeyRouter::KeyRouter(GameWindow& window, Form1& form) : QObject(&window), window_(window), form_(form) {
    clock_.start();
    // At the application, so that the repeats of a key held into the closing message are seen too.
    qApp->installEventFilter(this);
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    if (walking_) {
        // While a key takes the pointer's way, a title image shown under the resting pointer
        // must not light up behind the key's back: the key's way is the one being taken.
        switch (event->type()) {
            case QEvent::Enter:
            case QEvent::Leave:
            case QEvent::MouseMove:
                if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == &window_) return true;
                break;
            default: break;
        }
    }
    if (event->type() == QEvent::ApplicationStateChange) {
        // A key released while another program had the keyboard never reports its release here.
        if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
            held_.clear();
            lastRelease_.clear();
            judged_.clear();
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    const Delivery delivery{physicalKey(*key), press};

    if (watched->isWindowType()) {
        // The window system's own event at its window, before anyone (a screen reader's bridge)
        // holds it back: judged here, with the platform's time stamp.
        if (!event->spontaneous()) return false;
        if (isRepeat(*key, delivery)) {
            event->accept();
            return true;
        }
        ++judged_[delivery];
        return false;
    }

    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return false;
    // A key goes first to its window's focus widget (or the window itself), then up through the
    // parents while nobody takes it: only that first delivery is a new key.
    QWidget* first = widget->window()->focusWidget();
    if (widget != (first != nullptr ? first : widget->window())) return false;

    if (auto seen = judged_.find(delivery); seen != judged_.end() && *seen > 0) {
        --*seen;  // already judged at its window
    } else {
        // Handed on by something that held it back before this router saw it, its time stamp
        // lost: judged here as well as can be, and from now on seen first.
        if (!event->spontaneous() && key->timestamp() == 0) qApp->installEventFilter(this);
        if (isRepeat(*key, delivery)) {
            event->accept();
            return true;
        }
    }
    if (!press) return false;

    // While the closing message is up, keys belong to it alone.
    if (widget != &window_ || QApplication::activeModalWidget() != nullptr) return false;
    const Action action = actionFor(*key);
    if (action == Action::None) return false;
    perform(action);
    event->accept();
    return true;
}

bool KeyRouter::isRepeat(const QKeyEvent& key, Delivery delivery) {
    if (!delivery.press) {
        if (!key.isAutoRepeat()) {
            held_.remove(delivery.key);
            lastRelease_.insert(delivery.key, Release{key.timestamp(), clock_.nsecsElapsed()});
        }
        return false;
    }
    // A press while the key is still down, or at the moment of its release, is a repeat: dropped
    // wherever it would go, so a held key never runs the game ahead.
    const bool repeat = key.isAutoRepeat() || held_.contains(delivery.key) || releasedJustNow(delivery.key, key.timestamp());
    held_.insert(delivery.key);
    return repeat;
}

bool KeyRouter::releasedJustNow(quint64 key, quint64 timestamp) const {
    // The repeat flag alone misses repeats on X11: Qt 6.4 there reports a held key as pairs of a
    // release and a press, some unflagged, both with the same time stamp. With a screen reader
    // listening, the accessibility bridge holds every key back and hands on copies without their
    // time stamp, the pair a fraction of a millisecond apart (seen only until this router is
    // first in line again). No hand lets go of a key and presses it again within either: such a
    // press is a repeat too.
    const auto last = lastRelease_.constFind(key);
    if (last == lastRelease_.constEnd()) return false;
    if (timestamp != 0) return last->timestamp == timestamp;
    constexpr qint64 kNoHandIsThatQuickNs = 10'000'000;
    return clock_.nsecsElapsed() - last->at < kNoHandIsThatQuickNs;
}

KeyRouter::Action KeyRouter::actionFor(const QKeyEvent& key) const {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return Action::None;
    // The title screen is wherever the game panel is hidden.
    const bool title = window_.elementWidget(E::Frame1)->isHidden();
    switch (key.key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter: return title ? Action::Start : Action::Message;
        case Qt::Key_Down: return Action::Message;
        case Qt::Key_S: return title ? Action::Start : Action::None;
        case Qt::Key_Escape:
        case Qt::Key_Q: return title ? Action::Quit : Action::None;
        case Qt::Key_G:
        case Qt::Key_1: return Action::Rock;
        case Qt::Key_C:
        case Qt::Key_2: return Action::Scissors;
        case Qt::Key_P:
        case Qt::Key_3: return Action::Paper;
        default: return Action::None;
    }
}

void KeyRouter::perform(Action action) {
    switch (action) {
        case Action::None: break;
        case Action::Message: clickButton(window_.elementWidget(E::comMsg)); break;
        case Action::Rock: clickButton(window_.elementWidget(E::gu)); break;
        case Action::Scissors: clickButton(window_.elementWidget(E::ty)); break;
        case Action::Paper: clickButton(window_.elementWidget(E::pa)); break;
        case Action::Start: takeTitleButton(window_.elementWidget(E::Image1), window_.elementWidget(E::Image2), true); break;
        case Action::Quit: takeTitleButton(window_.elementWidget(E::Image3), window_.elementWidget(E::Image4), false); break;
    }
}

void KeyRouter::clickButton(QWidget* button) {
    // The button's own click, so the key reaches the very handler its click is wired to.
    if (pointerCanReach(button)) static_cast<QAbstractButton*>(button)->click();
}

void KeyRouter::takeTitleButton(QWidget* normal, QWidget* lit, bool start) {
    // The pointer's way, each step only where the pointer could take it: across the bare
    // background (which shows both normal images), onto the normal image (which lights it),
    // a click on the lit one. So it also works after a game, when no title image shows yet.
    walking_ = true;
    const struct Arrived {
        bool& walking;
        ~Arrived() { walking = false; }
    } arrived{walking_};

    const std::optional<QPoint> background = backgroundPoint(&window_);
    if (!background) return;
    form_.Form_MouseMove(0, 0, twips(background->x()), twips(background->y()));

    const std::optional<QPoint> onNormal = landingPoint(normal);
    if (!onNormal) return;
    if (start)
        form_.Image1_MouseMove(0, 0, twips(onNormal->x()), twips(onNormal->y()));
    else
        form_.Image3_MouseMove(0, 0, twips(onNormal->x()), twips(onNormal->y()));

    if (!pointerCanReach(lit)) return;
    if (start)
        form_.Image2_Click();
    else
        form_.Image4_Click();
}

}  // namespace janken
