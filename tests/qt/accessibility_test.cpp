// What assistive technology reads, on the offscreen platform: both hands, both lives, the buttons and their states.
// (The events a screen reader hears as lines come are checked over AT-SPI, in tests/e2e/keys_atspi.py.)
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QtTest>
#include <deque>

#include "form1.h"
#include "gamewindow.h"
#include "queuedrandom.h"

using namespace janken;
using E = ElementId;

namespace {

class QuietHost final : public Host {
public:
    void showMessage(std::string_view, std::string_view) override {}
    void endProgram() override {}
};

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    QueuedRandom random{1};
    QuietHost host;
    std::unique_ptr<Form1> form;
    std::unique_ptr<GameWindow> window;

    QWidget* widget(E id) const { return window->elementWidget(id); }
    QAccessibleInterface* reader(E id) const { return QAccessible::queryAccessibleInterface(widget(id)); }
    void start() {
        form->Form_MouseMove(0, 0, 0, 0);
        form->Image1_MouseMove(0, 0, 0, 0);
        form->Image2_Click();
    }
    void arm() {
        start();
        for (int i = 0; i < 3; ++i) form->comMsg_Click();
    }

private slots:
    void init() {
        random = QueuedRandom(1);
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

    void bothHandsAreReadAfterAThrow_data() {
        QTest::addColumn<int>("hand");
        QTest::addColumn<int>("roll");
        QTest::addColumn<QString>("hands");
        QTest::newRow("rock wins") << static_cast<int>(E::gu) << 1 << "あなた：グー、相手：チョキ";
        QTest::newRow("rock draws") << static_cast<int>(E::gu) << 30 << "あなた：グー、相手：グー";
        QTest::newRow("rock loses") << static_cast<int>(E::gu) << 100 << "あなた：グー、相手：パー";
        QTest::newRow("scissors win") << static_cast<int>(E::ty) << 1 << "あなた：チョキ、相手：パー";
        QTest::newRow("paper loses") << static_cast<int>(E::pa) << 100 << "あなた：パー、相手：チョキ";
    }
    void bothHandsAreReadAfterAThrow() {
        QFETCH(int, hand);
        QFETCH(int, roll);
        QFETCH(QString, hands);
        arm();
        QCOMPARE(reader(E::lblMsg)->text(QAccessible::Description), QString());
        random.rolls.push_back(roll);
        static_cast<QAbstractButton*>(widget(static_cast<E>(hand)))->click();
        QCOMPARE(reader(E::lblMsg)->text(QAccessible::Description), hands);
        QCOMPARE(reader(E::lblMsg)->text(QAccessible::Name), QStringLiteral("ぽんっ!!"));
        // The hands stay readable while their pictures show, and go with them at the next arming.
        while (!form->element(E::gu).Enabled) form->comMsg_Click();
        QCOMPARE(reader(E::lblMsg)->text(QAccessible::Description), QString());
    }

    void livesAreNamedAsTheBarsShowThem() {
        arm();
        QCOMPARE(reader(E::tLife)->text(QAccessible::Name), QStringLiteral("相手のライフ 5／5"));
        QCOMPARE(reader(E::pLife)->text(QAccessible::Name), QStringLiteral("プレイヤーライフ 5／5"));
        random.rolls.push_back(1);
        form->gu_Click(0);
        // The bars follow the counts only at the next click, and so do their names.
        QCOMPARE(reader(E::tLife)->text(QAccessible::Name), QStringLiteral("相手のライフ 5／5"));
        form->comMsg_Click();
        QCOMPARE(reader(E::tLife)->text(QAccessible::Name), QStringLiteral("相手のライフ 4／5"));
        QCOMPARE(reader(E::pLife)->text(QAccessible::Name), QStringLiteral("プレイヤーライフ 5／5"));
        while (!form->element(E::gu).Enabled) form->comMsg_Click();
        random.rolls.push_back(100);
        form->gu_Click(0);
        form->comMsg_Click();
        QCOMPARE(reader(E::pLife)->text(QAccessible::Name), QStringLiteral("プレイヤーライフ 4／5"));
    }

    void buttonsAreNamedAndToldEnabledAsTheyAre() {
        start();
        const std::pair<E, const char*> buttons[] = {{E::comMsg, "メッセージ送りボタン"}, {E::gu, "グー"}, {E::ty, "チョキ"}, {E::pa, "パー"}};
        for (const auto& [id, name] : buttons) {
            QCOMPARE(reader(id)->role(), QAccessible::Button);
            QCOMPARE(reader(id)->text(QAccessible::Name), QString::fromUtf8(name));
            QVERIFY(!reader(id)->state().focusable);
            QCOMPARE(bool(reader(id)->state().disabled), id != E::comMsg);
        }
        for (int i = 0; i < 3; ++i) form->comMsg_Click();
        for (const auto& [id, name] : buttons) QCOMPARE(bool(reader(id)->state().disabled), id == E::comMsg);
    }

    void titleImagesAreButtonsAndOnlyTheLitOnesPress() {
        const std::pair<E, const char*> images[] = {{E::Image1, "スタート"}, {E::Image2, "スタート"}, {E::Image3, "おわる"}, {E::Image4, "おわる"}};
        for (const auto& [id, name] : images) {
            QCOMPARE(reader(id)->role(), QAccessible::Button);
            QCOMPARE(reader(id)->text(QAccessible::Name), QString::fromUtf8(name));
            const bool lit = id == E::Image2 || id == E::Image4;
            QCOMPARE(reader(id)->actionInterface()->actionNames().size(), lit ? 1 : 0);
        }
        // Pressing the lit start button does what its click does, only while it can be clicked.
        reader(E::Image2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!form->element(E::Frame1).Visible);  // hidden: no click lands on it
        form->Image1_MouseMove(0, 0, 0, 0);
        reader(E::Image2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(form->element(E::Frame1).Visible);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "accessibility_test.moc"
