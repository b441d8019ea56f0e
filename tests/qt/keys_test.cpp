// Keys on the offscreen platform: each key does what its click does or nothing, once per press, a
// whole game long.
#include <QtTest/qtestspontaneevent.h>
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>

#include "core/form1.h"
#include "qt/gamewindow.h"
#include "tests/qt/queuedrandom.h"
#include "tests/qt/tryverify.h"
#include "ui/reach.h"

using namespace janken;
using E = ElementId;

namespace {

// Counts messages instead of showing them, or shows them as the real modal box when asked to.
class TestHost final : public Host {
public:
    bool modal = false;
    int messages = 0;
    int ends = 0;
    void showMessage(std::string_view caption, std::string_view text) override {
        ++messages;
        // A second box over the first would wait for an answer nobody gives: counting it is enough.
        if (!modal || QApplication::activeModalWidget() != nullptr) return;
        QMessageBox box(QMessageBox::NoIcon,
                        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                        QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    }
    void endProgram() override { ++ends; }
};

// One game with its window, shown.
struct Game {
    QueuedRandom random{1};
    TestHost host;
    Form1 form{random, host};
    GameWindow window{form};
    Game() {
        form.Form_Load();
        window.show();
    }
    QWidget* widget(E id) const { return window.elementWidget(id); }
    QString line() const { return static_cast<QLabel*>(widget(E::lblMsg))->text(); }
    int step() const { return form.vars().msgStep; }
    bool inGame() const { return form.element(E::Frame1).Visible; }
    QString playerHand() const {
        for (E id : {E::picGu, E::picTyo, E::picPa})
            if (form.element(id).Visible) return widget(id)->objectName();
        return {};
    }
};

enum class Phase { Title, TitleAfterAGame, Message, Armed, Thrown };
enum class Click { Nothing, Message, Rock, Scissors, Paper, Start, Quit };

// Puts a game into a phase through the form's own handlers, the same way for every twin.
void reach(Game& game, Phase phase) {
    Form1& form = game.form;
    if (phase == Phase::Title) return;
    form.Form_MouseMove(0, 0, 0, 0);
    form.Image1_MouseMove(0, 0, 0, 0);
    form.Image2_Click();
    if (phase == Phase::TitleAfterAGame) {
        // Five lost throws and game over, back on the title screen with no title image shown.
        for (int event = 0; form.element(E::Frame1).Visible; ++event) {
            QVERIFY2(event < 100, "the lost game never returned to the title");
            if (form.element(E::gu).Enabled) {
                game.random.rolls.push_back(100);
                form.gu_Click(0);
            } else {
                form.comMsg_Click();
            }
        }
        return;
    }
    if (phase == Phase::Message) return;
    for (int i = 0; i < 3; ++i) form.comMsg_Click();
    if (phase == Phase::Armed) return;
    form.gu_Click(0);  // the fallback roll 1: a win
}

QPoint centreIn(const QWidget* w) { return w->mapTo(w->window(), w->rect().center()); }

// A left click where the pointer is, landing on whatever lies on top there.
void clickAt(QWidget* window, QPoint point) {
    QWidget* target = window->childAt(point);
    if (target == nullptr) target = window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
}

// What the pointer does for a click: for a title button, its way there from the background.
void pointerDoes(Game& game, Click click) {
    QWidget* window = &game.window;
    auto titleWay = [&](E normal) {
        QTest::mouseMove(window, QPoint(20, 20));
        const QPoint on = centreIn(game.widget(normal));
        QTest::mouseMove(window, on);
        QTest::qWait(20);
        clickAt(window, on);
    };
    switch (click) {
        case Click::Nothing: break;
        case Click::Message: clickAt(window, centreIn(game.widget(E::comMsg))); break;
        case Click::Rock: clickAt(window, centreIn(game.widget(E::gu))); break;
        case Click::Scissors: clickAt(window, centreIn(game.widget(E::ty))); break;
        case Click::Paper: clickAt(window, centreIn(game.widget(E::pa))); break;
        case Click::Start: titleWay(E::Image1); break;
        case Click::Quit: titleWay(E::Image3); break;
    }
}

// Key events as the window system sends them: each with its time stamp, in milliseconds.
quint64 keyClock = 1000;

void sendKey(QWidget* target, QEvent::Type type, Qt::Key key, quint64 timestamp,
             bool markedRepeat = false, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(type, key, modifiers, QString(), markedRepeat);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(target, &event);
}

// A tap: pressed, released 40 ms later; the next key comes well after.
void pressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    keyClock += 100;
    sendKey(target, QEvent::KeyPress, key, keyClock, false, modifiers);
    sendKey(target, QEvent::KeyRelease, key, keyClock + 40, false, modifiers);
}

// A press of a held key, marked as a repeat or not, and its release.
void sendPress(QWidget* target, Qt::Key key, bool markedRepeat,
               quint64 timestamp = keyClock += 100) {
    sendKey(target, QEvent::KeyPress, key, timestamp, markedRepeat);
}
void sendRelease(QWidget* target, Qt::Key key, quint64 timestamp = keyClock += 100) {
    sendKey(target, QEvent::KeyRelease, key, timestamp);
}

// A key as the window system delivers it: to the window's platform window, spontaneous.
void fromWindowSystem(GameWindow& window, QEvent::Type type, Qt::Key key, quint64 timestamp,
                      bool markedRepeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), markedRepeat);
    event.setTimestamp(timestamp);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(window.windowHandle(),
                 &event);  // sendEvent would make it look sent by the program
}

// Stands in for a screen reader's bridge that got in line first: it holds every key from the
// window system back and hands on a copy without its time stamp.
class HoldBack : public QObject {
public:
    HoldBack() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
            !event->spontaneous())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), QString(), key->isAutoRepeat());
        ++handedOn;
        QApplication::sendEvent(watched, &copy);
        return true;
    }
    int handedOn = 0;
};

}  // namespace

Q_DECLARE_METATYPE(Phase)
Q_DECLARE_METATYPE(Click)

class KeysTest : public QObject {
    Q_OBJECT

private:
    // Rows for one phase: each key with the click it stands for there and what the game then shows.
    struct Expect {
        Click click;
        const char* line;
        int step;
        bool inGame;
        const char* playerHand;
        int messages;
    };
    static void rows(const char* phaseName, Phase phase,
                     std::initializer_list<std::pair<Qt::Key, Expect>> keys) {
        for (const auto& [key, expect] : keys) {
            const QString name = QStringLiteral("%1/%2").arg(QString::fromLatin1(phaseName),
                                                             QKeySequence(key).toString());
            QTest::newRow(qPrintable(name))
                << phase << static_cast<int>(key) << expect.click << QString::fromUtf8(expect.line)
                << expect.step << expect.inGame << QString::fromLatin1(expect.playerHand)
                << expect.messages;
        }
    }

private slots:
    void eachKeyDoesWhatItsClickDoesOrNothing_data() {
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<int>("key");
        QTest::addColumn<Click>("click");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("inGame");
        QTest::addColumn<QString>("playerHand");
        QTest::addColumn<int>("messages");

        // The first title screen: start and quit keys take the pointer's way; the game's keys
        // meet hidden elements.
        const char* welcome = "ラピコへようこそ。▼";
        const Expect started{Click::Start, welcome, 100, true, "", 0};
        const Expect quit{Click::Quit, welcome, 100, false, "", 1};
        const Expect title{Click::Nothing, welcome, 100, false, "", 0};
        rows("title", Phase::Title,
             {{Qt::Key_Space, started},
              {Qt::Key_Return, started},
              {Qt::Key_Enter, started},
              {Qt::Key_S, started},
              {Qt::Key_Escape, quit},
              {Qt::Key_Q, quit},
              {Qt::Key_Down, title},
              {Qt::Key_G, title},
              {Qt::Key_1, title},
              {Qt::Key_C, title},
              {Qt::Key_2, title},
              {Qt::Key_P, title},
              {Qt::Key_3, title},
              {Qt::Key_Tab, title},
              {Qt::Key_A, title}});

        // Back on the title after game over: no title image shows until the pointer's way.
        const char* over = "残念、ゲームオーバーです";
        const Expect restarted{Click::Start, over, 101, true, "picGu", 0};
        const Expect quitAfter{Click::Quit, over, 101, false, "picGu", 1};
        const Expect after{Click::Nothing, over, 101, false, "picGu", 0};
        rows("after a game", Phase::TitleAfterAGame,
             {{Qt::Key_Space, restarted},
              {Qt::Key_Return, restarted},
              {Qt::Key_Enter, restarted},
              {Qt::Key_S, restarted},
              {Qt::Key_Escape, quitAfter},
              {Qt::Key_Q, quitAfter},
              {Qt::Key_Down, after},
              {Qt::Key_G, after},
              {Qt::Key_2, after},
              {Qt::Key_P, after}});

        // A message to read on: the message keys click it; the hand buttons are disabled and
        // the title keys are not for the game screen.
        const Expect read{Click::Message, "私たちとじゃんけんで勝負しよ！！▼", 101, true, "", 0};
        const Expect waiting{Click::Nothing, welcome, 100, true, "", 0};
        rows("message", Phase::Message,
             {{Qt::Key_Space, read},
              {Qt::Key_Return, read},
              {Qt::Key_Enter, read},
              {Qt::Key_Down, read},
              {Qt::Key_G, waiting},
              {Qt::Key_1, waiting},
              {Qt::Key_C, waiting},
              {Qt::Key_2, waiting},
              {Qt::Key_P, waiting},
              {Qt::Key_3, waiting},
              {Qt::Key_S, waiting},
              {Qt::Key_Escape, waiting},
              {Qt::Key_Q, waiting},
              {Qt::Key_Tab, waiting}});

        // Armed: the hand keys throw (roll 1 wins with any hand: the opponent's first loss, step
        // 40); the message button is disabled.
        const Expect rock{Click::Rock, "ぽんっ!!", 40, true, "picGu", 0};
        const Expect scissors{Click::Scissors, "ぽんっ!!", 40, true, "picTyo", 0};
        const Expect paper{Click::Paper, "ぽんっ!!", 40, true, "picPa", 0};
        const Expect armed{Click::Nothing, "じゃんけん....▼", 103, true, "", 0};
        rows("armed", Phase::Armed,
             {{Qt::Key_G, rock},
              {Qt::Key_1, rock},
              {Qt::Key_C, scissors},
              {Qt::Key_2, scissors},
              {Qt::Key_P, paper},
              {Qt::Key_3, paper},
              {Qt::Key_Space, armed},
              {Qt::Key_Return, armed},
              {Qt::Key_Enter, armed},
              {Qt::Key_Down, armed},
              {Qt::Key_Escape, armed},
              {Qt::Key_S, armed}});

        // Thrown: the message keys read the outcome; the hand buttons are locked again.
        const Expect outcome{Click::Message, "あなたの勝ち。▼", 41, true, "picGu", 0};
        const Expect thrown{Click::Nothing, "ぽんっ!!", 40, true, "picGu", 0};
        rows("thrown", Phase::Thrown,
             {{Qt::Key_Space, outcome},
              {Qt::Key_Return, outcome},
              {Qt::Key_Enter, outcome},
              {Qt::Key_Down, outcome},
              {Qt::Key_G, thrown},
              {Qt::Key_1, thrown},
              {Qt::Key_C, thrown},
              {Qt::Key_3, thrown},
              {Qt::Key_Q, thrown}});
    }
    void eachKeyDoesWhatItsClickDoesOrNothing() {
        QFETCH(Phase, phase);
        QFETCH(int, key);
        QFETCH(Click, click);
        QFETCH(QString, line);
        QFETCH(int, step);
        QFETCH(bool, inGame);
        QFETCH(QString, playerHand);
        QFETCH(int, messages);

        // The pointer's twin first, alone on the screen: its whole state is what the key must give.
        std::unique_ptr<Form1> byPointer;
        int pointerDraws = 0;
        {
            Game twin;
            QVERIFY(QTest::qWaitForWindowExposed(&twin.window));
            reach(twin, phase);
            pointerDoes(twin, click);
            byPointer = std::make_unique<Form1>(twin.form);
            pointerDraws = twin.random.draws;
            QCOMPARE(twin.host.messages, messages);
        }

        Game game;
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        reach(game, phase);
        pressKey(&game.window, static_cast<Qt::Key>(key));
        QCOMPARE(game.line(), line);
        QCOMPARE(game.step(), step);
        QCOMPARE(game.inGame(), inGame);
        QCOMPARE(game.playerHand(), playerHand);
        QCOMPARE(game.host.messages, messages);
        QCOMPARE(game.host.ends, messages);
        QVERIFY2(game.form == *byPointer, "the key left the game otherwise than the click");
        QCOMPARE(game.random.draws, pointerDraws);
    }

    void startKeyEndsWithEveryTitleImageAsThePointerLeavesThem() {
        Game game;
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        pressKey(&game.window, Qt::Key_Return);
        for (E id : {E::Image1, E::Image2, E::Image3, E::Image4})
            QVERIFY(!game.form.element(id).Visible);
        QVERIFY(game.widget(E::pic1)->isVisible());
        QVERIFY(game.widget(E::comMsg)->isVisible());
    }

    void reachRuleFindsWhatThePointerFindsInThisWindow_data() {
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<bool>("titleImagesUnderTheGame");
        QTest::newRow("title") << Phase::Title << false;
        QTest::newRow("message") << Phase::Message << false;
        QTest::newRow("armed") << Phase::Armed << false;
        QTest::newRow("title images under the game") << Phase::Message << true;
        QTest::newRow("thrown") << Phase::Thrown << false;
        QTest::newRow("title after a game") << Phase::TitleAfterAGame << false;
    }
    void reachRuleFindsWhatThePointerFindsInThisWindow() {
        // Keys act where the layout says a click would land: that must be where this window's
        // widgets really take the click, at every point of the window.
        QFETCH(Phase, phase);
        QFETCH(bool, titleImagesUnderTheGame);
        Game game;
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        reach(game, phase);
        if (titleImagesUnderTheGame) game.form.Form_MouseMove(0, 0, 0, 0);
        int differing = 0;
        QString first;
        for (int y = 0; y < game.window.height(); y += 3) {
            for (int x = 0; x < game.window.width(); x += 3) {
                const std::optional<E> byLayout = elementAt(game.form, janken::Point{x, y});
                QWidget* byWidgets = game.window.childAt(QPoint(x, y));
                QWidget* expected = byLayout ? game.widget(*byLayout) : nullptr;
                if (byWidgets != expected && differing++ == 0)
                    first = QStringLiteral("at %1,%2 the layout finds %3, the window %4")
                                .arg(x)
                                .arg(y)
                                .arg(expected ? expected->objectName()
                                              : QStringLiteral("the background"))
                                .arg(byWidgets ? byWidgets->objectName()
                                               : QStringLiteral("the background"));
            }
        }
        QVERIFY2(
            differing == 0,
            qPrintable(QStringLiteral("%1 points differ; first %2").arg(differing).arg(first)));
        for (const ElementInfo& info : elementTable()) {
            const std::optional<janken::Point> landing = landingPoint(game.form, info.id);
            if (landing)
                QCOMPARE(game.window.childAt(QPoint(landing->x, landing->y)), game.widget(info.id));
        }
    }

    void heldKeyStepsOncePerPress() {
        Game game;
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        reach(game, Phase::Message);
        sendPress(&game.window, Qt::Key_Space, false);
        QCOMPARE(game.step(), 101);
        // Repeats, flagged or not, while the key stays down.
        sendPress(&game.window, Qt::Key_Space, true);
        sendPress(&game.window, Qt::Key_Space, false);
        sendPress(&game.window, Qt::Key_Space, false);
        QCOMPARE(game.step(), 101);
        QCOMPARE(game.line(), QStringLiteral("私たちとじゃんけんで勝負しよ！！▼"));
        // A flagged repeat's release is not the key coming up.
        QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&game.window, &repeatRelease);
        sendPress(&game.window, Qt::Key_Space, true);
        QCOMPARE(game.step(), 101);
        // X11 under Qt 6.4: unflagged release and press pairs, both stamped with the same moment.
        sendRelease(&game.window, Qt::Key_Space, 5000);
        sendPress(&game.window, Qt::Key_Space, false, 5000);
        QCOMPARE(game.step(), 101);
        // The same pairs as the accessibility bridge hands them on: no time stamp, back to back.
        sendRelease(&game.window, Qt::Key_Space, 0);
        sendPress(&game.window, Qt::Key_Space, false, 0);
        QCOMPARE(game.step(), 101);
        // Let go for real, then pressed again.
        sendRelease(&game.window, Qt::Key_Space, 0);
        QTest::qWait(40);
        sendPress(&game.window, Qt::Key_Space, false, 0);
        QCOMPARE(game.line(), QStringLiteral("あなたが勝ったら次の娘に交代するよ。いっくよ～▼"));
        QCOMPARE(game.step(), 102);
        sendRelease(&game.window, Qt::Key_Space);
        // Another key may go down while one is held.
        sendPress(&game.window, Qt::Key_Down, false);
        QCOMPARE(game.line(), QStringLiteral("じゃんけん....▼"));
        sendPress(&game.window, Qt::Key_G, false);
        sendPress(&game.window, Qt::Key_G, false);
        QCOMPARE(game.random.draws, 1);
    }

    void heldKeyFromTheWindowSystemStepsOncePerPress() {
        Game game;
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        reach(game, Phase::Message);
        // As X11 under Qt 6.4 sends a held key: pairs of release and press at one moment, some
        // unflagged.
        fromWindowSystem(game.window, QEvent::KeyPress, Qt::Key_Return, 7000);
        for (quint64 t = 7500; t < 8000; t += 40) {
            fromWindowSystem(game.window, QEvent::KeyRelease, Qt::Key_Return, t, t % 80 == 0);
            fromWindowSystem(game.window, QEvent::KeyPress, Qt::Key_Return, t, t % 80 == 0);
        }
        fromWindowSystem(game.window, QEvent::KeyRelease, Qt::Key_Return, 8100);
        QCOMPARE(game.step(), 101);
        fromWindowSystem(game.window, QEvent::KeyPress, Qt::Key_Return, 8300);
        fromWindowSystem(game.window, QEvent::KeyRelease, Qt::Key_Return, 8350);
        QCOMPARE(game.step(), 102);
    }

    void heldKeyHeldBackByAScreenReaderStepsOncePerPress() {
        Game game;
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        reach(game, Phase::Message);
        HoldBack bridge;  // in line before the keys' router
        // The first key reaches the router only as a copy: one step, and its repeats none.
        fromWindowSystem(game.window, QEvent::KeyPress, Qt::Key_Space, 9000);
        for (quint64 t = 9500; t < 9800; t += 40) {
            fromWindowSystem(game.window, QEvent::KeyRelease, Qt::Key_Space, t);
            fromWindowSystem(game.window, QEvent::KeyPress, Qt::Key_Space, t);
        }
        QCOMPARE(game.step(), 101);
        fromWindowSystem(game.window, QEvent::KeyRelease, Qt::Key_Space, 9900);
        // Only the first press reached the router as a copy; then it stood in front of the bridge,
        // and the repeated presses went no further.
        QCOMPARE(bridge.handedOn, 1 + 8 + 1);
        // From then on the router sees each key before the bridge holds it back, with its time
        // stamp: the copies of a held key's pairs may come back to back or far apart, one step.
        QTest::qWait(20);
        fromWindowSystem(game.window, QEvent::KeyPress, Qt::Key_Space, 10000);
        for (quint64 t = 10500; t < 10800; t += 40) {
            fromWindowSystem(game.window, QEvent::KeyRelease, Qt::Key_Space, t);
            QTest::qWait(15);
            fromWindowSystem(game.window, QEvent::KeyPress, Qt::Key_Space, t);
        }
        fromWindowSystem(game.window, QEvent::KeyRelease, Qt::Key_Space, 10900);
        QCOMPARE(game.step(), 102);
        QCOMPARE(game.line(), QStringLiteral("あなたが勝ったら次の娘に交代するよ。いっくよ～▼"));
    }

    void keysWithControlOrAltAreNotTheGames() {
        Game game;
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        pressKey(&game.window, Qt::Key_Q, Qt::ControlModifier);
        pressKey(&game.window, Qt::Key_Return, Qt::AltModifier);
        QCOMPARE(game.host.messages, 0);
        QVERIFY(!game.inGame());
    }

    void keysDuringTheClosingMessageGoToItAlone_data() {
        QTest::addColumn<int>("key");
        for (Qt::Key key :
             {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Q, Qt::Key_S, Qt::Key_G})
            QTest::newRow(qPrintable(QKeySequence(key).toString())) << static_cast<int>(key);
    }
    void keysDuringTheClosingMessageGoToItAlone() {
        QFETCH(int, key);
        Game game;
        game.host.modal = true;
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        QString stalled = QStringLiteral("the closing message never showed");
        bool boxClosedByKey = false;
        // While the box is up: the key at the game window does nothing, a held Escape's repeats
        // do not dismiss it, then the key goes to the box; what it leaves open is answered.
        QTimer::singleShot(0, &game.window, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            stalled.clear();
            box->buttons().first()->setFocus();  // as the box has it once the desktop activates it
            QWidget* inBox = box->focusWidget() ? box->focusWidget() : box;
            sendPress(inBox, Qt::Key_Escape, true);
            sendPress(inBox, Qt::Key_Escape, false);
            if (!box->isVisible())
                stalled = QStringLiteral("a repeat of the held quit key dismissed the box");
            sendRelease(inBox, Qt::Key_Escape);
            const Form1 before = game.form;
            pressKey(&game.window, static_cast<Qt::Key>(key));
            if (!(game.form == before) || !box->isVisible())
                stalled = QStringLiteral("a key at the window acted under the box");
            pressKey(inBox, static_cast<Qt::Key>(key));
            boxClosedByKey = !box->isVisible();
            if (box->isVisible()) box->buttons().first()->click();
        });
        sendPress(&game.window, Qt::Key_Escape, false);  // held into the box
        QVERIFY2(stalled.isEmpty(), qPrintable(stalled));
        QCOMPARE(game.host.messages, 1);
        QCOMPARE(game.host.ends, 1);
        QVERIFY(!game.inGame());
        const bool dismissing =
            key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Escape;
        QCOMPARE(boxClosedByKey, dismissing);
    }

    void wholeGameByKeysReachesTheEndingAndTheTitle() {
        Game game;
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        game.random.fallback = 1;  // every throw wins
        const Qt::Key reading[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down};
        const Qt::Key hands[] = {Qt::Key_G, Qt::Key_1, Qt::Key_C, Qt::Key_2, Qt::Key_P, Qt::Key_3};
        QStringList lines;
        pressKey(&game.window, Qt::Key_S);
        QVERIFY(game.inGame());
        int presses = 0;
        while (game.inGame()) {
            QVERIFY2(
                presses < 200,
                qPrintable(QStringLiteral("no way back to the title after 200 keys, at step %1")
                               .arg(game.step())));
            const bool armed = game.widget(E::gu)->isEnabled();
            pressKey(&game.window, armed ? hands[presses % 6] : reading[presses % 4]);
            ++presses;
            if (lines.isEmpty() || lines.last() != game.line()) lines << game.line();
        }
        const QStringList expected{"私たちとじゃんけんで勝負しよ！！▼",
                                   "あなたが勝ったら次の娘に交代するよ。いっくよ～▼",
                                   "じゃんけん....▼",
                                   "ぽんっ!!",
                                   "あなたの勝ち。▼",
                                   "負けちゃった、じゃ、交代するね。▼",
                                   "次の娘は強いよ～？",
                                   "次は私が相手よ。▼",
                                   "あなたに勝てるかしらぁ？▼",
                                   "じゃんけん....▼",
                                   "ぽんっ!!",
                                   "あらら、負けちゃった。▼",
                                   "選手交代！",
                                   "次は私たちが相手するわよ！▼",
                                   "いくよ！▼",
                                   "じゃんけん....▼",
                                   "ぽんっ!!",
                                   "えーっ、負けちゃったの！？▼",
                                   "交代するね。▼",
                                   "うふふ、私に勝てると思ってるの？？▼",
                                   "本気でいくよ！",
                                   "じゃんけん....▼",
                                   "ぽんっ!!",
                                   "そんなぁ～。▼",
                                   "私が負けるなんて・・・",
                                   "最後は私が相手するよ。▼",
                                   "ゼッタイに負けないんだから。▼",
                                   "じゃんけん....▼",
                                   "ぽんっ!!",
                                   "あらら・・・▼",
                                   "最後にみんなで記念撮影だよ！▼",
                                   "えいっ！▼",
                                   "また遊んでね！！"};
        QCOMPARE(lines, expected);
        QCOMPARE(game.random.draws, 5);
        QCOMPARE(game.step(), 101);
        QVERIFY(!game.widget(E::lblMsg)->isVisible());
        for (E id : {E::Image1, E::Image2, E::Image3, E::Image4})
            QVERIFY(!game.form.element(id).Visible);

        // After the game no title image shows, and the start key still starts the next one.
        pressKey(&game.window, Qt::Key_Return);
        QVERIFY(game.inGame());
        QCOMPARE(game.line(), QStringLiteral("また遊んでね！！"));
        pressKey(&game.window, Qt::Key_Space);
        QCOMPARE(game.line(), QStringLiteral("あなたが勝ったら次の娘に交代するよ。いっくよ～▼"));
    }

    void wholeGameByKeysReachesGameOverAndQuits() {
        Game game;
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        game.random.fallback = 100;  // every throw loses
        pressKey(&game.window, Qt::Key_Enter);
        int presses = 0, losses = 0;
        while (game.inGame()) {
            QVERIFY2(
                presses < 100,
                qPrintable(
                    QStringLiteral("no game over after 100 keys, at step %1").arg(game.step())));
            if (game.widget(E::gu)->isEnabled()) {
                pressKey(&game.window, Qt::Key_P);
            } else {
                pressKey(&game.window, Qt::Key_Space);
                losses += game.line() == QStringLiteral("あなたの負け。次っ!▼");
                if (game.inGame() && game.line() == QStringLiteral("残念、ゲームオーバーです"))
                    QCOMPARE(game.form.element(E::pLife).Width, 2535.0f);
            }
            ++presses;
        }
        QCOMPARE(losses, 4);  // the fifth loss shows game over instead
        QCOMPARE(game.line(), QStringLiteral("残念、ゲームオーバーです"));
        QCOMPARE(game.random.draws, 5);
        pressKey(&game.window, Qt::Key_Q);
        QCOMPARE(game.host.messages, 1);
        QCOMPARE(game.host.ends, 1);
    }

    void keysLeaveTheLookAsTheHandlersDo() {
        // No focus frame, no pressed look: after each key the window is drawn exactly as after
        // the same handler called straight.
        Game byKey, byHandler;
        QVERIFY(QTest::qWaitForWindowExposed(&byKey.window));
        QVERIFY(QTest::qWaitForWindowExposed(&byHandler.window));
        auto same = [&](const char* when) {
            const QImage a = byKey.window.grab().toImage();
            const QImage b = byHandler.window.grab().toImage();
            QVERIFY2(a == b, when);
        };
        pressKey(&byKey.window, Qt::Key_Tab);
        same("after Tab on the title");
        pressKey(&byKey.window, Qt::Key_Return);
        byHandler.form.Form_MouseMove(0, 0, 0, 0);
        byHandler.form.Image1_MouseMove(0, 0, 0, 0);
        byHandler.form.Image2_Click();
        same("after the start key");
        for (int i = 0; i < 3; ++i) {
            pressKey(&byKey.window, Qt::Key_Space);
            byHandler.form.comMsg_Click();
        }
        pressKey(&byKey.window, Qt::Key_Tab);
        same("armed, after Tab");
        pressKey(&byKey.window, Qt::Key_C);
        byHandler.form.ty_Click(2);
        same("after a throw by key");
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    KeysTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "keys_test.moc"
