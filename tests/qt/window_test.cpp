// Window tests on the offscreen platform: layout, stacking, pixels, fonts, hover, clicks and the
// closing message.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QRawFont>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>

#include "core/form1.h"
#include "core/script.h"
#include "qt/elementwidgets.h"
#include "qt/fonts.h"
#include "qt/gamewindow.h"
#include "qt/host.h"
#include "qt/pictures.h"
#include "qt/text.h"
#include "tests/qt/queuedrandom.h"
#include "tests/qt/tryverify.h"
#include "ui/layout.h"

using namespace janken;
using E = ElementId;

namespace {

// Records messages instead of showing them; for tests that only need the game to run.
class SilentHost final : public Host {
public:
    int messages = 0;
    int ends = 0;
    void showMessage(std::string_view, std::string_view) override { ++messages; }
    void endProgram() override { ++ends; }
};

QPoint centreOf(const QWidget* w) { return w->mapTo(w->window(), w->rect().center()); }

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private:
    QueuedRandom random{50};
    SilentHost host;
    std::unique_ptr<Form1> form;
    std::unique_ptr<GameWindow> window;

    QWidget* widget(E id) const { return window->elementWidget(id); }
    QWidget* topAt(QPoint p) const { return window->childAt(p); }
    QImage grab() const { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    void startGame() {
        QTest::mouseMove(window.get(), centreOf(widget(E::Image1)));
        TRY_VERIFY(widget(E::Image2)->isVisible());
        QTest::mouseClick(widget(E::Image2), Qt::LeftButton);
        QVERIFY(widget(E::Frame1)->isVisible());
    }
    void clickMessage() {
        QVERIFY(widget(E::comMsg)->isEnabled());
        QTest::mouseClick(widget(E::comMsg), Qt::LeftButton);
    }
    // Plays message clicks, and rock with the given roll whenever the hands are armed, until
    // `reached` holds. A game that stalls fails once, naming where it stood.
    [[nodiscard]] bool playUntil(const std::function<bool()>& reached, int roll,
                                 const QString& goal) {
        constexpr int kMaxSteps = 60;  // a whole game of lost throws takes 18
        for (int step = 0; step < kMaxSteps; ++step) {
            if (reached()) return true;
            if (widget(E::gu)->isEnabled()) {
                random.rolls.push_back(roll);
                QTest::mouseClick(widget(E::gu), Qt::LeftButton);
            } else {
                clickMessage();
                if (QTest::currentTestFailed()) return false;
            }
        }
        if (reached()) return true;
        QStringList enabled;
        for (E id : {E::gu, E::ty, E::pa, E::comMsg})
            if (form->element(id).Enabled) enabled << qtext(elementInfo(id).name);
        QTest::qFail(
            qPrintable(
                QStringLiteral(
                    "game stalled before %1: after %2 steps msgStep %3, opponent's bar %4 twips, "
                    "player's bar %5 twips, enabled: %6")
                    .arg(goal)
                    .arg(kMaxSteps)
                    .arg(form->vars().msgStep)
                    .arg(form->element(E::tLife).Width)
                    .arg(form->element(E::pLife).Width)
                    .arg(enabled.isEmpty() ? QStringLiteral("nothing")
                                           : enabled.join(QLatin1Char(' ')))),
            __FILE__, __LINE__);
        return false;
    }
    // Plays winning rock throws until the opponent has `lives` left, as the bars show it.
    [[nodiscard]] bool playUntilOpponentHas(int lives) {
        return playUntil(
            [this, lives] {
                return form->element(E::tLife).Width == 507.0f * static_cast<float>(lives);
            },
            1, QStringLiteral("the opponent has %1 lives").arg(lives));
    }
    // Clicks the message button until the hands are armed.
    [[nodiscard]] bool armHands() {
        return playUntil([this] { return form->element(E::gu).Enabled; }, 50,
                         QStringLiteral("the hands are armed"));
    }

private slots:
    void init() {
        random = QueuedRandom(50);
        host = SilentHost();
        form = std::make_unique<Form1>(random, host);
        form->Form_Load();
        window = std::make_unique<GameWindow>(*form);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() {
        window.reset();
        form.reset();
    }

    void windowIsFixedAt640By479WithTitleAndNoMinMax() {
        QCOMPARE(window->size(), QSize(640, 479));
        QCOMPARE(window->minimumSize(), QSize(640, 479));
        QCOMPARE(window->maximumSize(), QSize(640, 479));
        QCOMPARE(window->windowTitle(), QStringLiteral("ラピコ～ミルテ編～"));
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!window->windowIcon().isNull());
    }

    void everyElementSitsAtItsGeometryInItsParent_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("inPanel");
        QTest::addColumn<QRect>("pixels");
        // The game's twips divided by 15: left, top, width, height within the parent.
        const auto row = [](const char* name, E id, bool inPanel, QRect pixels) {
            QTest::newRow(name) << static_cast<int>(id) << inPanel << pixels;
        };
        for (auto [name, id] : {std::pair{"pic6", E::pic6},
                                {"pic5", E::pic5},
                                {"pic4", E::pic4},
                                {"pic3", E::pic3},
                                {"pic2", E::pic2},
                                {"pic1", E::pic1}})
            row(name, id, false, QRect(8, 8, 337, 465));            // 120, 120, 5055 x 6975
        row("comMsg", E::comMsg, false, QRect(439, 368, 194, 33));  // 6585, 5520, 2910 x 495
        row("Frame1", E::Frame1, false, QRect(345, 6, 289, 394));   // 5175, 90, 4335 x 5910
        for (auto [name, id] :
             {std::pair{"picTyo", E::picTyo}, {"picPa", E::picPa}, {"picGu", E::picGu}})
            row(name, id, true, QRect(157, 128, 111, 108));  // 2355, 1920, 1665 x 1620
        for (auto [name, id] : {std::pair{"picPateki", E::picPateki},
                                {"picTyoteki", E::picTyoteki},
                                {"picGuteki", E::picGuteki}})
            row(name, id, true, QRect(17, 50, 111, 112));          // 255, 750, 1665 x 1680
        row("ty_2", E::ty, true, QRect(104, 272, 81, 81));         // 1560, 4080, 1215 x 1215
        row("pa_1", E::pa, true, QRect(192, 272, 81, 81));         // 2880, 4080
        row("gu_0", E::gu, true, QRect(16, 272, 81, 81));          // 240, 4080
        row("pLife_0", E::pLife, true, QRect(104, 240, 169, 25));  // 1560, 3600, 2535 x 375
        row("Shape2", E::Shape2, true, QRect(104, 240, 169, 25));
        row("tLife_1", E::tLife, true, QRect(104, 16, 169, 25));  // 1560, 240, 2535 x 375
        row("Shape1", E::Shape1, true, QRect(104, 16, 169, 25));
        row("Label3_2", E::Label3_2, true, QRect(24, 16, 57, 17));  // 360, 240, 855 x 255
        row("Label3_0", E::Label3_0, true, QRect(8, 248, 89, 17));  // 120, 3720, 1335 x 255
        row("lblMsg", E::lblMsg, false, QRect(344, 400, 289, 73));  // 5160, 6000, 4335 x 1095
        row("Image1", E::Image1, false, QRect(142, 256, 355, 84));  // 2130, 3840, 5325 x 1260
        row("Image2", E::Image2, false, QRect(144, 248, 355, 92));  // 2160, 3720, 5325 x 1380
        row("Image3", E::Image3, false, QRect(224, 384, 182, 88));  // 3360, 5760, 2730 x 1320
        row("Image4", E::Image4, false, QRect(228, 376, 182, 96));  // 3420, 5640, 2730 x 1440
    }
    void everyElementSitsAtItsGeometryInItsParent() {
        QFETCH(int, id);
        QFETCH(bool, inPanel);
        QFETCH(QRect, pixels);
        const E element = static_cast<E>(id);
        QWidget* w = widget(element);
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(w->geometry() == pixels,
                 qPrintable(QStringLiteral("%1 sits at %2,%3 %4x%5 instead of %6,%7 %8x%9")
                                .arg(w->objectName())
                                .arg(w->x())
                                .arg(w->y())
                                .arg(w->width())
                                .arg(w->height())
                                .arg(pixels.x())
                                .arg(pixels.y())
                                .arg(pixels.width())
                                .arg(pixels.height())));
        QCOMPARE(w->parentWidget(),
                 inPanel ? widget(E::Frame1) : static_cast<QWidget*>(window.get()));
        // The core starts every element at the game's width, and the window shows what the core
        // says.
        QCOMPARE(form->element(element).Width, static_cast<float>(pixels.width() * 15));
        QCOMPARE(w->isHidden(), !form->element(element).Visible);
    }

    void stackingDecidesWhatTakesAClick_data() {
        QTest::addColumn<bool>("inGame");
        QTest::addColumn<bool>(
            "marginCrossed");  // the pointer has crossed the window's margin during the game
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("expected");
        // Title screen: the images lie on the bare background.
        QTest::newRow("title start") << false << false << QPoint(200, 300) << "Image1";
        QTest::newRow("title quit") << false << false << QPoint(300, 430) << "Image3";
        QTest::newRow("title background") << false << false << QPoint(30, 30) << "";
        // Game screen: pictures, panel and message cover the title images.
        QTest::newRow("portrait over start") << true << false << QPoint(200, 300) << "pic1";
        QTest::newRow("portrait over quit") << true << false << QPoint(300, 430) << "pic1";
        QTest::newRow("message over quit") << true << false << QPoint(380, 440) << "lblMsg";
        QTest::newRow("panel over start") << true << false << QPoint(400, 300) << "gu_0";
        QTest::newRow("button over panel") << true << false << QPoint(450, 390) << "comMsg";
        QTest::newRow("bar over its shape") << true << false << QPoint(500, 28) << "tLife_1";
        QTest::newRow("player bar") << true << false << QPoint(500, 252) << "pLife_0";
        QTest::newRow("margin is background") << true << false << QPoint(637, 200) << "";
        // The same game screen once the margin has shown Image1 and Image3 beneath it. Image3
        // (224..405 x 384..471) meets the message line (344..632 x 400..472) at 345..405 x
        // 400..471, the portrait keeping x 344; the lit Image4 would reach x 409. The message line
        // lies above them.
        QTest::newRow("message over shown quit, top left")
            << true << true << QPoint(345, 400) << "lblMsg";
        QTest::newRow("message over shown quit, middle")
            << true << true << QPoint(375, 435) << "lblMsg";
        QTest::newRow("message over shown quit, bottom right")
            << true << true << QPoint(405, 471) << "lblMsg";
        QTest::newRow("message over lit quit's corner")
            << true << true << QPoint(409, 471) << "lblMsg";
        QTest::newRow("portrait over shown quit") << true << true << QPoint(224, 384) << "pic1";
        QTest::newRow("panel over shown quit") << true << true << QPoint(405, 384) << "Frame1";
        QTest::newRow("portrait over shown start") << true << true << QPoint(142, 256) << "pic1";
        QTest::newRow("panel over shown start") << true << true << QPoint(496, 339) << "ty_2";
    }
    void stackingDecidesWhatTakesAClick() {
        QFETCH(bool, inGame);
        QFETCH(bool, marginCrossed);
        QFETCH(QPoint, point);
        QFETCH(QString, expected);
        if (inGame) startGame();
        if (marginCrossed) {
            QTest::mouseMove(window.get(), QPoint(637, 200));
            TRY_VERIFY(widget(E::Image1)->isVisible() && widget(E::Image3)->isVisible());
        }
        QWidget* top = topAt(point);
        QCOMPARE(top ? top->objectName() : QString(), expected);
        if (!inGame) return;
        // Whatever lies there, pointing at it and clicking never quits a game.
        QTest::mouseMove(window.get(), point);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
        QVERIFY2(host.messages == 0 && host.ends == 0,
                 qPrintable(QStringLiteral("a click at %1,%2 (on %3) quit the game")
                                .arg(point.x())
                                .arg(point.y())
                                .arg(expected)));
        QVERIFY(form->element(E::Frame1).Visible);
    }

    void panelAndMessageColours() {
        startGame();
        const QImage shot = grab();
        QCOMPARE(shot.pixelColor(345 + 40, 6 + 150), QColor(0, 128, 0));  // bare panel
        QCOMPARE(shot.pixelColor(345 + 60, 6 + 200), QColor(0, 128, 0));  // between the bars
        QCOMPARE(shot.pixelColor(345 + 60, 6 + 370), QColor(0, 128, 0));  // below the hand buttons
        QCOMPARE(shot.pixelColor(620, 465), QColor(0, 0, 0));             // message background
    }

    void opponentBarFollowsTheCountDownToShapeShowingAtZero() {
        startGame();
        const int y = 6 + 16 + 12;  // middle of the opponent's bar
        for (int lives = 5; lives >= 0; --lives) {
            if (!playUntilOpponentHas(lives)) return;
            const QImage shot = grab();
            int blue = 0;
            for (int x = 345 + 104; x < 345 + 104 + 169; ++x)
                blue += shot.pixelColor(x, y) == QColor(0, 0, 255);
            const int width = qRound(507.0 * lives / 15.0);
            QVERIFY2(blue == std::max(0, width - 2),
                     qPrintable(QStringLiteral("%1 lives: %2 blue pixels").arg(lives).arg(blue)));
            QCOMPARE(shot.pixelColor(345 + 104 + 168 - 1, y),
                     lives == 5 ? QColor(0, 0, 255) : QColor(0, 0, 0));
        }
    }

    void playerBarShortensInPlaceAfterALostThrow() {
        startGame();
        if (!armHands()) return;
        random.rolls.push_back(100);  // rock loses
        QTest::mouseClick(widget(E::gu), Qt::LeftButton);
        clickMessage();  // the bars follow the counts at the next message
        QCOMPARE(form->vars().pLifeCount, 4);
        // Four lives: 4 x 507 = 2028 twips, 135 pixels, from the player's bar's own place (1560,
        // 3600).
        const QRect player = widget(E::pLife)->geometry();
        QVERIFY2(
            player == QRect(104, 240, 135, 25),
            qPrintable(
                QStringLiteral(
                    "player's bar after a lost throw sits at %1,%2 %3x%4 instead of 104,240 135x25")
                    .arg(player.x())
                    .arg(player.y())
                    .arg(player.width())
                    .arg(player.height())));
        QVERIFY2(widget(E::tLife)->geometry() == QRect(104, 16, 169, 25),
                 "the opponent's bar moved when the player lost");
        const QImage shot = grab();
        const auto bluePixelsInRow = [&shot](int y) {
            int blue = 0;
            for (int x = 345 + 104; x < 345 + 104 + 169; ++x)
                blue += shot.pixelColor(x, y) == QColor(0, 0, 255);
            return blue;
        };
        QVERIFY2(bluePixelsInRow(6 + 240 + 12) == 135 - 2,
                 qPrintable(QStringLiteral("player's bar shows %1 blue pixels, not 133")
                                .arg(bluePixelsInRow(6 + 240 + 12))));
        QVERIFY2(bluePixelsInRow(6 + 16 + 12) == 169 - 2,
                 "the opponent's bar is not whole after the player lost");
    }

    // Entering the window straight onto an element is no movement over the background.
    void enteringOverAnElementKeepsTheTitleImagesHidden_data() {
        QTest::addColumn<QPoint>("point");
        QTest::newRow("portrait") << QPoint(200, 200);
        QTest::newRow("panel") << QPoint(400, 150);
    }
    void enteringOverAnElementKeepsTheTitleImagesHidden() {
        QFETCH(QPoint, point);
        startGame();
        QTest::mouseMove(window.get(), QPoint(-40, -40));  // out of the window...
        QTest::mouseMove(window.get(), point);  // ...and straight back in over the element
        QVERIFY2(!form->element(E::Image1).Visible && !form->element(E::Image3).Visible,
                 "entering the window over an element ran the background's move handler");
        if (!playUntil([this] { return !form->element(E::Frame1).Visible; }, 100,
                       QStringLiteral("the game is over")))
            return;
        for (E image : {E::Image1, E::Image2, E::Image3, E::Image4})
            QVERIFY2(
                !widget(image)->isVisible(),
                qPrintable(
                    QStringLiteral(
                        "%1 shows after the game though the pointer never crossed the background")
                        .arg(widget(image)->objectName())));
    }

    void opponentPictureIsCutAtItsBox() {
        startGame();
        const QImage shot = grab();
        const QImage background =
            QImage(picturePath(kBackgroundPicture)).convertToFormat(QImage::Format_RGB32);
        // Just below and just beside the box the background shows, not the (larger) picture.
        for (QPoint p : {QPoint(100, 474), QPoint(300, 478), QPoint(3, 200)})
            QCOMPARE(shot.pixelColor(p), background.pixelColor(p));
        // Inside, the picture's own top-left pixels are drawn inside the 2-pixel border.
        const QImage picture =
            QImage(picturePath("pic1.jpg")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.pixelColor(8 + 2 + 100, 8 + 2 + 100), picture.pixelColor(100, 100));
        QCOMPARE(shot.pixelColor(8 + 2 + 332, 8 + 2 + 460), picture.pixelColor(332, 460));
    }

    void longestLineWrapsInsideTheMessage() {
        startGame();
        clickMessage();
        clickMessage();
        auto* label = static_cast<QLabel*>(widget(E::lblMsg));
        QCOMPARE(label->text(), QStringLiteral("あなたが勝ったら次の娘に交代するよ。いっくよ～▼"));
        const QFontMetrics metrics(label->font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 1000),
                                                  Qt::TextWordWrap, label->text());
        QVERIFY2(needed.height() <= 1095 / 15, qPrintable(QString::number(needed.height())));
        QVERIFY(needed.height() > metrics.height());  // it does wrap
        QVERIFY(needed.width() <= label->width());
        QCOMPARE(label->heightForWidth(label->width()) <= label->height(), true);
    }

    void messageFontIsABoldProportionalGothicCoveringEveryLine() {
        auto* label = static_cast<QLabel*>(widget(E::lblMsg));
        const QFontInfo info(label->font());
        QVERIFY(!info.fixedPitch());
        QVERIFY(info.bold());
        QCOMPARE(label->font().pointSizeF(), 14.25);
        const QStringList allowed =
            QStringList{QStringLiteral("ＭＳ Ｐゴシック")} + japaneseFallbackFamilies();
        QVERIFY2(allowed.contains(info.family()), qPrintable(info.family()));

        QStringList lines{QStringLiteral("ラピコへようこそ。▼"), qtext(kThrowLine),
                          qtext(kArmLine)};
        for (const ScriptStep& s : scriptSteps()) lines << qtext(s.line);
        const QRawFont raw = QRawFont::fromFont(label->font(), QFontDatabase::Japanese);
        QVERIFY(raw.isValid());
        QCOMPARE(raw.familyName(), info.family());
        for (const QString& line : lines)
            for (char32_t c : line.toUcs4())
                QVERIFY2(raw.supportsCharacter(c), qPrintable(QStringLiteral("%1 lacks U+%2 of %3")
                                                                  .arg(raw.familyName())
                                                                  .arg(static_cast<uint>(c), 4, 16)
                                                                  .arg(line)));
    }

    void interfaceTextHasAJapaneseGothicFallback() {
        for (E id : {E::comMsg, E::Label3_0, E::Frame1}) {
            const QStringList families = widget(id)->font().families();
            QVERIFY(families.contains(QStringLiteral("IPAPGothic")));
            const QRawFont raw = QRawFont::fromFont(widget(id)->font(), QFontDatabase::Japanese);
            for (char32_t c :
                 QStringLiteral("メッセージ送りボタンプレイヤーライフゲームインターフェイス部分")
                     .toUcs4())
                QVERIFY(raw.supportsCharacter(c));
        }
    }

    void hoverSwapsHoldForFastAndJumpingPointers() {
        // Straight from the background onto the start button, then a jump onto the quit button.
        QTest::mouseMove(window.get(), QPoint(20, 20));
        QTest::mouseMove(window.get(), centreOf(widget(E::Image1)));
        TRY_VERIFY(widget(E::Image2)->isVisible());
        QVERIFY(!widget(E::Image1)->isVisible());
        QTest::mouseMove(window.get(), centreOf(widget(E::Image3)));
        TRY_VERIFY(widget(E::Image4)->isVisible());
        QVERIFY(widget(E::Image1)->isVisible());
        QVERIFY(!widget(E::Image2)->isVisible());
        // Moving over the lit picture changes nothing; the background restores both.
        QTest::mouseMove(window.get(), centreOf(widget(E::Image4)) + QPoint(5, 0));
        QVERIFY(widget(E::Image4)->isVisible());
        QTest::mouseMove(window.get(), QPoint(20, 20));
        TRY_VERIFY(widget(E::Image3)->isVisible());
        QVERIFY(!widget(E::Image4)->isVisible());
        QVERIFY(widget(E::Image1)->isVisible());
    }

    void movementOverTheGameDoesNotReachTheBackgroundHandler() {
        startGame();
        QTest::mouseMove(window.get(), QPoint(400, 300));  // over the panel
        QTest::mouseMove(window.get(), QPoint(200, 200));  // over the portrait
        QVERIFY(form->element(E::Image1).Visible == false);
        QTest::mouseMove(window.get(), QPoint(637, 200));  // the bare margin
        TRY_VERIFY(form->element(E::Image1).Visible);
        QCOMPARE(topAt(centreOf(widget(E::Image1))),
                 widget(E::pic1));  // shown, but covered by the game screen
    }

    void disabledHandButtonIgnoresAClick() {
        startGame();
        QVERIFY(!widget(E::gu)->isEnabled());
        const Form1 before = *form;
        for (E id : {E::gu, E::ty, E::pa}) QTest::mouseClick(widget(id), Qt::LeftButton);
        QVERIFY(*form == before);
        QCOMPARE(random.draws, 0);
    }

    void startImageReactsToMovementNotToClicks() {
        QTest::mouseClick(widget(E::Image1),
                          Qt::LeftButton);  // may swap on arrival, but never starts
        QVERIFY(!form->element(E::Frame1).Visible);
    }

    void accessibleNamesAreJapanese() {
        // What a screen reader says for what the player sees at a place: each button reads as its
        // picture does.
        struct Place {
            QPoint point;
            const char* what;
            QString name;
        };
        const auto readsAs = [this](const Place& place) {
            QWidget* top = topAt(place.point);
            QAccessibleInterface* reader =
                top ? QAccessible::queryAccessibleInterface(top) : nullptr;
            const QString said = reader ? reader->text(QAccessible::Name) : QString();
            return said == place.name ? QString()
                                      : QStringLiteral("%1 reads \"%2\" instead of \"%3\"")
                                            .arg(place.what, said, place.name);
        };
        const Place start{QPoint(200, 300), "the start button", QStringLiteral("スタート")};
        const Place quit{QPoint(300, 430), "the quit button", QStringLiteral("おわる")};
        for (const Place& place : {start, quit})
            QVERIFY2(readsAs(place).isEmpty(), qPrintable(readsAs(place)));
        // Lit under the pointer, each keeps its name.
        QTest::mouseMove(window.get(), start.point);
        TRY_VERIFY(widget(E::Image2)->isVisible());
        QVERIFY2(readsAs(start).isEmpty(), qPrintable(QStringLiteral("lit: ") + readsAs(start)));
        QTest::mouseMove(window.get(), quit.point);
        TRY_VERIFY(widget(E::Image4)->isVisible());
        QVERIFY2(readsAs(quit).isEmpty(), qPrintable(QStringLiteral("lit: ") + readsAs(quit)));
        // The hand buttons in the panel (left edge 345, buttons 272 down), left to right: rock,
        // scissors, paper.
        startGame();
        const Place hands[] = {
            {QPoint(345 + 16 + 40, 6 + 272 + 40), "the left hand button", QStringLiteral("グー")},
            {QPoint(345 + 104 + 40, 6 + 272 + 40), "the middle hand button",
             QStringLiteral("チョキ")},
            {QPoint(345 + 192 + 40, 6 + 272 + 40), "the right hand button",
             QStringLiteral("パー")}};
        for (const Place& place : hands)
            QVERIFY2(readsAs(place).isEmpty(), qPrintable(readsAs(place)));
        QVERIFY(qobject_cast<QLabel*>(widget(E::lblMsg)));
        for (E id : {E::gu, E::ty, E::pa, E::comMsg})
            QCOMPARE(widget(id)->focusPolicy(), Qt::NoFocus);
    }

    void messageLineIsReadByAssistiveTechnologyAsItChanges() {
        // A plain QLabel: Qt announces each new text as a name change wherever a screen reader
        // listens.
        auto* label = qobject_cast<QLabel*>(widget(E::lblMsg));
        QVERIFY(label);
        QVERIFY(label->accessibleName().isEmpty());  // a fixed name would mask the text
        startGame();
        clickMessage();
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(label);
        QVERIFY(reader);
        QCOMPARE(reader->role(), QAccessible::StaticText);
        QCOMPARE(reader->text(QAccessible::Name),
                 QStringLiteral("私たちとじゃんけんで勝負しよ！！▼"));
        clickMessage();
        QCOMPARE(reader->text(QAccessible::Name),
                 QStringLiteral("あなたが勝ったら次の娘に交代するよ。いっくよ～▼"));
        QCOMPARE(QAccessible::queryAccessibleInterface(widget(E::gu))->text(QAccessible::Name),
                 QStringLiteral("グー"));
    }
};

// The closing message and the two ways out, with the real Qt host.
class ClosingTest : public QObject {
    Q_OBJECT

private:
    struct SeenBox {
        QString title, text;
        int buttons = -1;
        QMessageBox::Icon icon = QMessageBox::Warning;
        int width = 0;
        bool buttonIconNull = false;
    };

    // Many desktops' styles put stock icons on dialog buttons; the offscreen platform's does not.
    class StockIconStyle : public QProxyStyle {
    public:
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* data) const override {
            if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
            return QProxyStyle::styleHint(hint, option, widget, data);
        }
    };

    // The game as the program puts it together: the real host owns the message boxes.
    struct Program {
        QueuedRandom random{50};
        QtHost host;
        Form1 form{random, host};
        GameWindow window{form};
        Program() {
            form.Form_Load();
            host.setOwner(&window);
            window.show();
        }
    };

    // Answers every closing message as soon as it is shown, remembering what it looked like,
    // for as long as `poll` lives.
    static void answerMessages(QTimer& poll, QList<SeenBox>& seen) {
        QObject::connect(&poll, &QTimer::timeout, &poll, [&seen] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen.append({box->windowTitle(), box->text(),
                             static_cast<int>(box->buttons().size()), box->icon(), box->width(),
                             box->buttons().first()->icon().isNull()});
                box->buttons().first()->click();
            }
        });
        poll.start(10);
    }

private slots:
    void initTestCase() { QApplication::setStyle(new StockIconStyle); }

    void closingDuringAGameShowsTheMessageAndCloses() {
        Program program;
        QVERIFY(QTest::qWaitForWindowExposed(&program.window));
        GameWindow& window = program.window;
        program.form.Image2_Click();
        QList<SeenBox> seen;
        QTimer poll;
        answerMessages(poll, seen);
        QVERIFY(window.close());
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QStringLiteral("終了します"));
        QVERIFY(!window.isVisible());
        // No stock icon on OK, and wide enough for the whole caption in a bold title font a quarter
        // larger than the interface font, between three 24-pixel title buttons on either side.
        QVERIFY(seen[0].buttonIconNull);
        QFont title = QApplication::font();
        title.setBold(true);
        title.setPointSizeF(title.pointSizeF() * 1.25);
        const int caption =
            QFontMetrics(title).horizontalAdvance(QStringLiteral("ラピコ～ミルテ編～"));
        QVERIFY2(
            seen[0].width >= caption + 2 * 3 * 24 && seen[0].width <= 640,
            qPrintable(
                QStringLiteral("box %1 px wide, caption %2 px").arg(seen[0].width).arg(caption)));
    }

    // The quit as the program meets it: clicked inside the running main event loop, which it must
    // end with status 0. The loop ends there, so the tests after this one run as before.
    void quitShowsTheMessageOnceWithCaptionTextOneButtonAndNoIcon() {
        Program program;
        QVERIFY(QTest::qWaitForWindowExposed(&program.window));
        GameWindow& window = program.window;
        QList<SeenBox> seen;
        QTimer poll;
        answerMessages(poll, seen);

        QTest::mouseMove(&window, centreOf(window.elementWidget(E::Image3)));
        TRY_VERIFY(window.elementWidget(E::Image4)->isVisible());
        QTimer click;
        click.setSingleShot(true);
        connect(&click, &QTimer::timeout, &window,
                [&window] { QTest::mouseClick(window.elementWidget(E::Image4), Qt::LeftButton); });
        bool stalled = false;
        QTimer safety;
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, &window, [&stalled] {
            stalled = true;
            QCoreApplication::exit(-1);
        });
        click.start(0);
        safety.start(10000);
        const int status = QApplication::exec();
        safety.stop();
        QVERIFY2(!stalled, qPrintable(QStringLiteral("the quit did not end the program's event "
                                                     "loop within 10 s (%1 message(s) shown)")
                                          .arg(seen.size())));
        QVERIFY2(
            seen.size() == 1,
            qPrintable(QStringLiteral("the quit showed the closing message %1 times, not once%2")
                           .arg(seen.size())
                           .arg(seen.size() > 1 ? QStringLiteral(": it also closed the window")
                                                : QString())));
        QCOMPARE(seen[0].title, QStringLiteral("ラピコ～ミルテ編～"));
        QCOMPARE(seen[0].text, QStringLiteral("終了します"));
        QCOMPARE(seen[0].buttons, 1);
        QCOMPARE(seen[0].icon, QMessageBox::NoIcon);
        // The quit ends the program through the event loop, not by closing the window.
        QVERIFY2(window.isVisible(), "the quit closed the window");
        QVERIFY2(
            status == 0,
            qPrintable(
                QStringLiteral("the quit ended the program with status %1, not 0").arg(status)));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int status = 0;
    {
        WindowTest windowTest;
        status |= QTest::qExec(&windowTest, argc, argv);
    }
    {
        ClosingTest closingTest;
        status |= QTest::qExec(&closingTest, argc, argv);
    }
    return status;
}

#include "window_test.moc"
