// Click-to-repaint meter: plays the game through its window and times each message-button click
// until it is on screen.
//
// Usage: janken_bench_click [--clicks N] [--warmup N]
// Prints "clicks=<n> median_ms=<ms> p90_ms=<ms> max_ms=<ms> games=<n>" on its last line.
// Exit status 0 when every timed click caused a repaint, 1 otherwise.
#define QTEST_QPA_MOUSE_HANDLING  // clicks enter through the window like the platform's, so routing
                                  // counts
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/form1.h"
#include "core/host.h"
#include "core/random.h"
#include "qt/gamewindow.h"

namespace {

using janken::ElementId;

// The game never shows a message box or ends while we play it, but quitting must not end the bench.
class SilentHost final : public janken::Host {
public:
    void showMessage(std::string_view, std::string_view) override {}
    void endProgram() override {}
};

// Counts paints anywhere in the program, so a click is only timed as done once something
// it caused has really been drawn.
class PaintCounter final : public QObject {
public:
    long paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Waits until the X server has carried out everything sent so far (the pictures the
// repaint pushed included). Other platforms have no server to wait for.
void syncWithServer() {
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (Display* display = x11->display()) XSync(display, False);
    }
}

// Delivers everything pending, the posted update requests (hence the repaints) included.
void settle() {
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents(QEventLoop::AllEvents);
    syncWithServer();
}

// The point to aim at in window coordinates: the middle of the element's widget.
QPoint aimAt(const janken::GameWindow& window, ElementId id) {
    QWidget* widget = window.elementWidget(id);
    return widget->mapTo(&window, widget->rect().center());
}

void clickAt(janken::GameWindow& window, QPoint where) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, where);
}

// Starts a game from the title screen the way a player does: onto the start image, then a
// click on its lit twin. Falls back to the handlers if the window did not react, and says so.
void startGame(janken::Form1& form, janken::GameWindow& window, int& fallbacks) {
    QTest::mouseMove(window.windowHandle(), QPoint(5, 5));
    QTest::mouseMove(window.windowHandle(), aimAt(window, ElementId::Image1));
    settle();
    if (form.element(ElementId::Image2).Visible) {
        clickAt(window, aimAt(window, ElementId::Image2));
        settle();
    }
    if (!form.element(ElementId::comMsg).Visible) {
        ++fallbacks;
        form.Image1_MouseMove(0, 0, 0.0f, 0.0f);
        form.Image2_Click();
        settle();
    }
}

// Throws whichever hand button is enabled (not timed): the game only goes on after a throw.
void throwHand(janken::Form1& form, janken::GameWindow& window, int& fallbacks, int turn) {
    static constexpr ElementId hands[] = {ElementId::gu, ElementId::ty, ElementId::pa};
    const ElementId hand = hands[turn % 3];
    if (window.elementWidget(hand)->isEnabled()) {
        clickAt(window, aimAt(window, hand));
        settle();
    }
    if (!form.element(ElementId::comMsg).Enabled) {
        ++fallbacks;
        form.gu_Click(0);
        settle();
    }
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

int readCount(const char* text, int fallback) {
    const int value = std::atoi(text);
    return value > 0 ? value : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    int timedClicks = 300;
    int warmup = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--clicks") {
            timedClicks = readCount(argv[i + 1], timedClicks);
        } else if (option == "--warmup") {
            warmup = std::max(0, std::atoi(argv[i + 1]));
        }
    }

    QApplication app(argc, argv);
    janken::ClockRandomSource random;
    SilentHost host;
    janken::Form1 form(random, host);
    form.Form_Load();
    janken::GameWindow window(form);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "janken_bench_click: the window was never exposed\n");
        return 1;
    }
    settle();

    PaintCounter counter;
    app.installEventFilter(&counter);

    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(timedClicks));
    int games = 0;
    int fallbacks = 0;
    int silentClicks = 0;
    int turn = 0;
    int done = 0;
    QElapsedTimer clock;
    // A game needs a start and a throw for every few clicks; far more passes than that is a stalled
    // game.
    const long maxPasses = 10L * (timedClicks + warmup) + 100;
    long passes = 0;
    while (static_cast<int>(times.size()) < timedClicks) {
        if (++passes > maxPasses) {
            std::fprintf(
                stderr,
                "janken_bench_click: the game stalled after %ld passes, %zu timed clicks: msgStep "
                "%d, message button %s%s\n",
                maxPasses, times.size(), form.vars().msgStep,
                form.element(ElementId::comMsg).Visible ? "shown" : "hidden",
                form.element(ElementId::comMsg).Enabled ? " and enabled" : " and disabled");
            return 1;
        }
        if (!form.element(ElementId::comMsg).Visible) {
            startGame(form, window, fallbacks);
            ++games;
            continue;
        }
        if (!form.element(ElementId::comMsg).Enabled) {
            throwHand(form, window, fallbacks, turn++);
            continue;
        }
        const QPoint where = aimAt(window, ElementId::comMsg);
        const long paintsBefore = counter.paints;
        clock.start();
        clickAt(window, where);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Should the update be held back (a platform that paces repaints), keep delivering
        // until it has been drawn, within reason.
        while (counter.paints == paintsBefore && clock.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        syncWithServer();
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1.0e6;
        if (counter.paints == paintsBefore) ++silentClicks;
        if (++done > warmup) times.push_back(ms);
        settle();
    }

    std::printf(
        "platform=%s clicks=%zu warmup=%d games=%d handler_fallbacks=%d clicks_without_paint=%d\n",
        qPrintable(QGuiApplication::platformName()), times.size(), warmup, games, fallbacks,
        silentClicks);
    std::printf("clicks=%zu median_ms=%.3f p90_ms=%.3f max_ms=%.3f games=%d\n", times.size(),
                median(times), percentile(times, 0.9),
                *std::max_element(times.begin(), times.end()), games);
    return silentClicks == 0 ? 0 : 1;
}
