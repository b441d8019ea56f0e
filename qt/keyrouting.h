// Keys for the whole game: each key does what a click on its element does, under the same rule.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>

class QKeyEvent;
class QWidget;

namespace janken {

class Form1;
class GameWindow;

// Takes the game's keys at the window, whatever lies under the pointer (no element takes
// focus), and turns each press into the handler its click would call:
//   Space, Return, keypad Enter, Down   the message button
//   G or 1, C or 2, P or 3              rock, scissors, paper
// and on the title screen (the game panel hidden):
//   Return, Enter, Space or S           start, the pointer's way: background, start image, click
//   Escape or Q                         quit, the same way over the quit image
// A held key acts once per press; its repeats are dropped wherever they would go, the
// closing message included. Lives as long as the window, which owns it.
class KeyRouter : public QObject {
public:
    KeyRouter(GameWindow& window, Form1& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One key going down or up.
    struct Delivery {
        quint64 key;
        bool press;
        bool operator==(const Delivery&) const = default;
        friend size_t qHash(const Delivery& d, size_t seed = 0) {
            return qHashMulti(seed, d.key, d.press);
        }
    };
    // Keeps track of the keys held and tells whether a press is only a repeat.
    bool isRepeat(const QKeyEvent& key, Delivery delivery);
    // Whether a press of the key comes at the very moment of its last release, as only a repeat
    // can.
    bool releasedJustNow(quint64 key, quint64 timestamp) const;
    // Does what the key's click does, where a click could land.
    bool act(const QKeyEvent& key);

    GameWindow& window_;
    Form1& form_;
    QSet<quint64> held_;  // keys pressed and not yet released, anywhere in the program
    struct Release {
        quint64 timestamp;  // the platform's, 0 where it gives none
        qint64 at;          // on clock_
    };
    QHash<quint64, Release> lastRelease_;  // each key's last release, to tell a repeat's pair
    QElapsedTimer clock_;
    QHash<Delivery, int> judged_;  // judged at their window and not yet delivered to a widget
    bool walking_ = false;         // a title key is taking the pointer's way
};

}  // namespace janken
