// Window tests on the offscreen platform: layout, stacking, pixels, fonts, hover, clicks and the closing message.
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

#include "elementwidgets.h"
#include "fonts.h"
#include "form1.h"
#include "gamewindow.h"
#include "layout.h"
#include "pictures.h"
#include "qthost.h"
#include "qtext.h"
#include "script.h"
#include "tryverify.h"

using namespace janken;
using E = ElementId;

namespace {

// Rolls handed out in the order a test queues them; counts every draw.
class QueuedRandom final : public RandomSource {
public:
    std::deque<int> rolls;
    int draws = 0;
    float draw() override {
        ++draws;
        const int roll = rolls.empty() ? 50 : rolls.front();
        if (!rolls.empty()) rolls.pop_front();
        return (static_cast<float>(roll) - 0.5f) / 100.0f;
    }
};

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
    QueuedRandom random;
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
    // Plays clicks and rock throws until the opponent has `lives` left, as the bars show it.
    void playUntilOpponentHas(int lives) {
        while (form->element(E::tLife).Width != 507.0f * static_cast<float>(lives)) {
            if (widget(E::gu)->isEnabled()) {
                random.rolls.push_back(1);
                QTest::mouseClick(widget(E::gu), Qt::LeftButton);
            } else {
                clickMessage();
            }
        }
    }

private slots:
    void init() {
        random = QueuedRandom();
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

    void everyElementSitsAtItsGeometryInItsParent() {
        for (const Placement& p : layoutTable()) {
            const ElementInfo& info = elementInfo(p.id);
            QWidget* w = widget(p.id);
            QVERIFY2(w, info.name.data());
            const QRect expected(p.left / 15, p.top / 15, p.width / 15, p.height / 15);
            QCOMPARE(w->geometry(), expected);
            QWidget* parent = info.parent == ElementParent::Form1 ? static_cast<QWidget*>(window.get()) : widget(E::Frame1);
            QCOMPARE(w->parentWidget(), parent);
            // The core's start widths are the layout's widths.
            QCOMPARE(form->element(p.id).Width, static_cast<float>(p.width));
            QCOMPARE(w->isHidden(), !form->element(p.id).Visible);
        }
    }

    void stackingDecidesWhatTakesAClick_data() {
        QTest::addColumn<bool>("inGame");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("expected");
        // Title screen: the images lie on the bare background.
        QTest::newRow("title start") << false << QPoint(200, 300) << "Image1";
        QTest::newRow("title quit") << false << QPoint(300, 430) << "Image3";
        QTest::newRow("title background") << false << QPoint(30, 30) << "";
        // Game screen: pictures, panel and message cover the title images.
        QTest::newRow("portrait over start") << true << QPoint(200, 300) << "pic1";
        QTest::newRow("portrait over quit") << true << QPoint(300, 430) << "pic1";
        QTest::newRow("message over quit") << true << QPoint(380, 440) << "lblMsg";
        QTest::newRow("panel over start") << true << QPoint(400, 300) << "gu_0";
        QTest::newRow("button over panel") << true << QPoint(450, 390) << "comMsg";
        QTest::newRow("bar over its shape") << true << QPoint(500, 28) << "tLife_1";
        QTest::newRow("player bar") << true << QPoint(500, 252) << "pLife_0";
        QTest::newRow("margin is background") << true << QPoint(637, 200) << "";
    }
    void stackingDecidesWhatTakesAClick() {
        QFETCH(bool, inGame);
        QFETCH(QPoint, point);
        QFETCH(QString, expected);
        if (inGame) startGame();
        QWidget* top = topAt(point);
        QCOMPARE(top ? top->objectName() : QString(), expected);
    }

    void panelAndMessageColours() {
        startGame();
        const QImage shot = grab();
        QCOMPARE(shot.pixelColor(345 + 40, 6 + 150), QColor(0, 128, 0));   // bare panel
        QCOMPARE(shot.pixelColor(345 + 60, 6 + 200), QColor(0, 128, 0));   // between the bars
        QCOMPARE(shot.pixelColor(345 + 60, 6 + 370), QColor(0, 128, 0));   // below the hand buttons
        QCOMPARE(shot.pixelColor(620, 465), QColor(0, 0, 0));              // message background
    }

    void opponentBarFollowsTheCountDownToShapeShowingAtZero() {
        startGame();
        const int y = 6 + 16 + 12;  // middle of the opponent's bar
        for (int lives = 5; lives >= 0; --lives) {
            playUntilOpponentHas(lives);
            const QImage shot = grab();
            int blue = 0;
            for (int x = 345 + 104; x < 345 + 104 + 169; ++x) blue += shot.pixelColor(x, y) == QColor(0, 0, 255);
            const int width = qRound(507.0 * lives / 15.0);
            QVERIFY2(blue == std::max(0, width - 2), qPrintable(QStringLiteral("%1 lives: %2 blue pixels").arg(lives).arg(blue)));
            QCOMPARE(shot.pixelColor(345 + 104 + 168 - 1, y), lives == 5 ? QColor(0, 0, 255) : QColor(0, 0, 0));
        }
    }

    void opponentPictureIsCutAtItsBox() {
        startGame();
        const QImage shot = grab();
        const QImage background = QImage(picturePath(kBackgroundPicture)).convertToFormat(QImage::Format_RGB32);
        // Just below and just beside the box the background shows, not the (larger) picture.
        for (QPoint p : {QPoint(100, 474), QPoint(300, 478), QPoint(3, 200)})
            QCOMPARE(shot.pixelColor(p), background.pixelColor(p));
        // Inside, the picture's own top-left pixels are drawn inside the 2-pixel border.
        const QImage picture = QImage(picturePath("pic1.jpg")).convertToFormat(QImage::Format_RGB32);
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
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, label->text());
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
        const QStringList allowed = QStringList{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic")} + japaneseGothicFamilies();
        QVERIFY2(allowed.contains(info.family()), qPrintable(info.family()));

        QStringList lines{QStringLiteral("ラピコへようこそ。▼"), qtext(kThrowLine), qtext(kArmLine)};
        for (const ScriptStep& s : scriptSteps()) lines << qtext(s.line);
        const QRawFont raw = QRawFont::fromFont(label->font(), QFontDatabase::Japanese);
        QVERIFY(raw.isValid());
        QCOMPARE(raw.familyName(), info.family());
        for (const QString& line : lines)
            for (char32_t c : line.toUcs4())
                QVERIFY2(raw.supportsCharacter(c), qPrintable(QStringLiteral("%1 lacks U+%2 of %3").arg(raw.familyName()).arg(static_cast<uint>(c), 4, 16).arg(line)));
    }

    void interfaceTextHasAJapaneseGothicFallback() {
        for (E id : {E::comMsg, E::Label3_0, E::Frame1}) {
            const QStringList families = widget(id)->font().families();
            QVERIFY(families.contains(QStringLiteral("IPAPGothic")));
            const QRawFont raw = QRawFont::fromFont(widget(id)->font(), QFontDatabase::Japanese);
            for (char32_t c : QStringLiteral("メッセージ送りボタンプレイヤーライフゲームインターフェイス部分").toUcs4())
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
        QCOMPARE(topAt(centreOf(widget(E::Image1))), widget(E::pic1));  // shown, but covered by the game screen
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
        QTest::mouseClick(widget(E::Image1), Qt::LeftButton);  // may swap on arrival, but never starts
        QVERIFY(!form->element(E::Frame1).Visible);
    }

    void accessibleNamesAreJapanese() {
        const std::pair<E, const char*> names[] = {{E::gu, "グー"}, {E::ty, "チョキ"}, {E::pa, "パー"},
                                                   {E::Image1, "スタート"}, {E::Image2, "スタート"},
                                                   {E::Image3, "おわる"}, {E::Image4, "おわる"}};
        for (const auto& [id, name] : names) QCOMPARE(widget(id)->accessibleName(), QString::fromUtf8(name));
        QVERIFY(qobject_cast<QLabel*>(widget(E::lblMsg)));
        for (E id : {E::gu, E::ty, E::pa, E::comMsg}) QCOMPARE(widget(id)->focusPolicy(), Qt::NoFocus);
    }

    void messageLineIsReadByAssistiveTechnologyAsItChanges() {
        // A plain QLabel: Qt announces each new text as a name change wherever a screen reader listens.
        auto* label = qobject_cast<QLabel*>(widget(E::lblMsg));
        QVERIFY(label);
        QVERIFY(label->accessibleName().isEmpty());  // a fixed name would mask the text
        startGame();
        clickMessage();
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(label);
        QVERIFY(reader);
        QCOMPARE(reader->role(), QAccessible::StaticText);
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("私たちとじゃんけんで勝負しよ！！▼"));
        clickMessage();
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("あなたが勝ったら次の娘に交代するよ。いっくよ～▼"));
        QCOMPARE(QAccessible::queryAccessibleInterface(widget(E::gu))->text(QAccessible::Name), QStringLiteral("グー"));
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
        QueuedRandom random;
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
                seen.append({box->windowTitle(), box->text(), static_cast<int>(box->buttons().size()), box->icon(),
                             box->width(), box->buttons().first()->icon().isNull()});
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
        const int caption = QFontMetrics(title).horizontalAdvance(QStringLiteral("ラピコ～ミルテ編～"));
        QVERIFY2(seen[0].width >= caption + 2 * 3 * 24 && seen[0].width <= 640,
                 qPrintable(QStringLiteral("box %1 px wide, caption %2 px").arg(seen[0].width).arg(caption)));
    }

    // Last: ending the program leaves every event loop for good, later message boxes included.
    void quitShowsTheMessageOnceWithCaptionTextOneButtonAndNoIcon() {
        Program program;
        QVERIFY(QTest::qWaitForWindowExposed(&program.window));
        GameWindow& window = program.window;
        QList<SeenBox> seen;
        QTimer poll;
        answerMessages(poll, seen);

        QTest::mouseMove(&window, centreOf(window.elementWidget(E::Image3)));
        TRY_VERIFY(window.elementWidget(E::Image4)->isVisible());
        QTest::mouseClick(window.elementWidget(E::Image4), Qt::LeftButton);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QStringLiteral("ラピコ～ミルテ編～"));
        QCOMPARE(seen[0].text, QStringLiteral("終了します"));
        QCOMPARE(seen[0].buttons, 1);
        QCOMPARE(seen[0].icon, QMessageBox::NoIcon);
        // The quit ends the program through the event loop, not by closing: no second message.
        QVERIFY(window.isVisible());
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
