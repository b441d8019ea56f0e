// Keys routed to the same handlers as clicks, only where a click could land, one step per press.
#include "qt/keyrouting.h"

#include <QApplication>
#include <QKeyEvent>

#include "core/form1.h"
#include "qt/gamewindow.h"
#include "ui/keys.h"

namespace janken {
namespace {

// One physical key: its scan code where the platform gives one (the same for press and
// release whatever the modifiers), else its key code.
quint64 physicalKey(const QKeyEvent& key) {
    if (key.nativeScanCode() != 0) return key.nativeScanCode();
    return (quint64{1} << 32) | static_cast<quint32>(key.key());
}

// Qt's name of a key as the game's.
Key gameKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Space: return Key::Space;
        case Qt::Key_Return: return Key::Return;
        case Qt::Key_Enter: return Key::Enter;
        case Qt::Key_Down: return Key::Down;
        case Qt::Key_Escape: return Key::Escape;
        case Qt::Key_S: return Key::S;
        case Qt::Key_Q: return Key::Q;
        case Qt::Key_G: return Key::G;
        case Qt::Key_C: return Key::C;
        case Qt::Key_P: return Key::P;
        case Qt::Key_1: return Key::One;
        case Qt::Key_2: return Key::Two;
        case Qt::Key_3: return Key::Three;
        default: return Key::Other;
    }
}

}  // namespace

KeyRouter::KeyRouter(GameWindow& window, Form1& form)
    : QObject(&window), window_(window), form_(form) {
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
                if (auto* widget = qobject_cast<QWidget*>(watched);
                    widget && widget->window() == &window_)
                    return true;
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
    if (!act(*key)) return false;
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
    const bool repeat = key.isAutoRepeat() || held_.contains(delivery.key) ||
                        releasedJustNow(delivery.key, key.timestamp());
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

bool KeyRouter::act(const QKeyEvent& key) {
    const bool command =
        key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const KeyAction action = keyAction(form_, gameKey(key.key()), command);
    if (action == KeyAction::None) return false;
    // Start and quit take the pointer's way: the filter holds back the real pointer meanwhile.
    walking_ = true;
    const struct Arrived {
        bool& walking;
        ~Arrived() { walking = false; }
    } arrived{walking_};
    perform(form_, action);
    return true;
}

}  // namespace janken
