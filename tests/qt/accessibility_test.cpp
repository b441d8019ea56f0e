// What assistive technology reads and is told, on the offscreen platform: each throw's hands, the
// hand pictures, both lives, the buttons. (The events a screen reader hears as lines come are
// checked over AT-SPI, in tests/e2e/keys_atspi.py.)
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QtTest>
#include <deque>

#include "core/form1.h"
#include "qt/gamewindow.h"
#include "tests/qt/queuedrandom.h"

using namespace janken;
using E = ElementId;

namespace {

// A host that discards every message and every end-of-program request.
class QuietHost final : public Host {
public:
    void showMessage(std::string_view, std::string_view) override {}
    void endProgram() override {}
};

// Everything told to assistive technology while one lives, in order: each new description and,
// with Qt 6.8 and later, each announcement. Qt's accessibility is switched on meanwhile, as a
// screen reader's arrival switches it on, since the game announces only to a listener.
class Listening {
public:
    // The static hear becomes Qt's update handler, and the previous one is kept to restore later.
    // hear is a plain function, so it finds the live listener through current_.
    Listening() : previous_(QAccessible::installUpdateHandler(hear)) {
        current_ = this;
        // This is what makes QAccessible::isActive true, as the test checks before clicking.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    // The destructor undoes the constructor in reverse order, and current_ is cleared so later
    // events are ignored.
    ~Listening() {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }
    // A copy would share current_, and both destructors would restore the handler.
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

    QStringList descriptions;
    QStringList announcements;

private:
    // Only one Listening can receive events at a time; a second one would take current_ from the
    // first.
    static inline Listening* current_ = nullptr;
    QAccessible::UpdateHandler previous_;

    // Only description changes and, on Qt 6.8 or later, announcements are recorded. Events are not
    // passed on to previous_.
    static void hear(QAccessibleEvent* event) {
        if (current_ == nullptr) return;
        if (event->type() == QAccessible::DescriptionChanged)
            current_->descriptions << event->accessibleInterface()->text(QAccessible::Description);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement)
            current_->announcements << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
    }
};

// The texts heard, each in quotes, for a failure message ("nothing" when none was).
QByteArray quoted(const QStringList& texts) {
    if (texts.isEmpty()) return "nothing";
    QStringList each;
    for (const QString& text : texts) each << QLatin1Char('"') + text + QLatin1Char('"');
    return each.join(QStringLiteral(", ")).toUtf8();
}

}  // namespace

// random is reset and form and window are rebuilt in init for every slot, so no state carries over
// between tests.
class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    QueuedRandom random{1};
    QuietHost host;
    std::unique_ptr<Form1> form;
    std::unique_ptr<GameWindow> window;

    QWidget* widget(E id) const { return window->elementWidget(id); }
    // Each query goes through the widget the window shows for that element.
    QAccessibleInterface* reader(E id) const {
        return QAccessible::queryAccessibleInterface(widget(id));
    }
    // The same lighting path as the core tests: background, then Image1, then a click on Image2.
    void start() {
        form->Form_MouseMove(0, 0, 0, 0);
        form->Image1_MouseMove(0, 0, 0, 0);
        form->Image2_Click();
    }
    // Three clicks after start reach the arming line.
    void arm() {
        start();
        for (int i = 0; i < 3; ++i) form->comMsg_Click();
    }

private slots:
    void init() {
        // random is replaced before the new form is built over it.
        random = QueuedRandom(1);
        form = std::make_unique<Form1>(random, host);
        form->Form_Load();
        // The window is built after Form_Load, over the loaded form, and shown. The wait for
        // exposure makes isVisible meaningful.
        window = std::make_unique<GameWindow>(*form);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() {
        // The window goes first because it was built over the form.
        window.reset();
        form.reset();
    }

    // Every pair of hands a throw can show.
    void eachThrowReadsBothHandsOnceAndWhole_data() {
        QTest::addColumn<int>("hand");
        QTest::addColumn<int>("roll");
        QTest::addColumn<QString>("hands");
        // Rolls 1, 30 and 100 win, draw and lose for every hand. For example, rock on 1 meets
        // scissors, 30 meets rock and 100 meets paper.
        QTest::newRow("rock against scissors")
            << static_cast<int>(E::gu) << 1 << "あなた：グー、相手：チョキ";
        QTest::newRow("rock against rock")
            << static_cast<int>(E::gu) << 30 << "あなた：グー、相手：グー";
        QTest::newRow("rock against paper")
            << static_cast<int>(E::gu) << 100 << "あなた：グー、相手：パー";
        QTest::newRow("scissors against paper")
            << static_cast<int>(E::ty) << 1 << "あなた：チョキ、相手：パー";
        QTest::newRow("scissors against scissors")
            << static_cast<int>(E::ty) << 30 << "あなた：チョキ、相手：チョキ";
        QTest::newRow("scissors against rock")
            << static_cast<int>(E::ty) << 100 << "あなた：チョキ、相手：グー";
        QTest::newRow("paper against rock")
            << static_cast<int>(E::pa) << 1 << "あなた：パー、相手：グー";
        QTest::newRow("paper against paper")
            << static_cast<int>(E::pa) << 30 << "あなた：パー、相手：パー";
        QTest::newRow("paper against scissors")
            << static_cast<int>(E::pa) << 100 << "あなた：パー、相手：チョキ";
    }
    void eachThrowReadsBothHandsOnceAndWhole() {
        QFETCH(int, hand);
        QFETCH(int, roll);
        QFETCH(QString, hands);
        arm();
        // The hands' description is empty before any throw.
        QCOMPARE(reader(E::lblMsg)->text(QAccessible::Description), QString());
        // The roll is queued before the click so the throw's draw takes it.
        random.rolls.push_back(roll);
        {
            // The two pictures come one after the other; a screen reader must never hear half a
            // throw.
            Listening listening;
            QVERIFY2(QAccessible::isActive(),
                     "Qt's accessibility did not switch on: the game would announce nothing");
            // The real button widget is clicked, so the throw passes through the window's wiring.
            // The hand column holds an ElementId stored as an int.
            static_cast<QAbstractButton*>(widget(static_cast<E>(hand)))->click();
            // Exactly one description change, carrying both hands together.
            QVERIFY2(listening.descriptions == QStringList{hands},
                     ("one throw must change the hands' description once, to both hands whole; it "
                      "changed it to " +
                      quoted(listening.descriptions))
                         .constData());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            // The announcements come in this order: the line first, then the hands.
            const QStringList announced{QStringLiteral("ぽんっ!!"), hands};
            QVERIFY2(
                listening.announcements == announced,
                ("one throw must announce its line, then both hands once and whole; it announced " +
                 quoted(listening.announcements))
                    .constData());
#endif
        }
        // The description outlives the listener, and the label's name stays the throw's line.
        QCOMPARE(reader(E::lblMsg)->text(QAccessible::Description), hands);
        QCOMPARE(reader(E::lblMsg)->text(QAccessible::Name), QStringLiteral("ぽんっ!!"));
        // The hands stay readable while their pictures show, and go with them at the next arming.
        while (!form->element(E::gu).Enabled) form->comMsg_Click();
        QCOMPARE(reader(E::lblMsg)->text(QAccessible::Description), QString());
    }

    // Each of the six hand pictures, shown by a throw, is named for the hand it draws and whose it
    // is.
    void handPicturesAreNamedForTheHandTheyShow_data() {
        QTest::addColumn<int>("hand");
        QTest::addColumn<int>("roll");
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("name");
        QTest::newRow("your rock")
            << static_cast<int>(E::gu) << 30 << static_cast<int>(E::picGu) << "あなたの手：グー";
        QTest::newRow("your scissors")
            << static_cast<int>(E::ty) << 30 << static_cast<int>(E::picTyo) << "あなたの手：チョキ";
        QTest::newRow("your paper")
            << static_cast<int>(E::pa) << 30 << static_cast<int>(E::picPa) << "あなたの手：パー";
        // Opponent pictures come from the roll: 30 draws (rock), 1 wins (scissors against rock),
        // 100 loses (paper).
        QTest::newRow("their rock")
            << static_cast<int>(E::gu) << 30 << static_cast<int>(E::picGuteki) << "相手の手：グー";
        QTest::newRow("their scissors") << static_cast<int>(E::gu) << 1
                                        << static_cast<int>(E::picTyoteki) << "相手の手：チョキ";
        QTest::newRow("their paper")
            << static_cast<int>(E::gu) << 100 << static_cast<int>(E::picPateki) << "相手の手：パー";
    }
    void handPicturesAreNamedForTheHandTheyShow() {
        QFETCH(int, hand);
        QFETCH(int, roll);
        QFETCH(int, picture);
        QFETCH(QString, name);
        arm();
        random.rolls.push_back(roll);
        static_cast<QAbstractButton*>(widget(static_cast<E>(hand)))->click();
        QVERIFY2(widget(static_cast<E>(picture))->isVisible(),
                 "the row's throw does not show its hand picture");
        const QString heard = reader(static_cast<E>(picture))->text(QAccessible::Name);
        QVERIFY2(heard == name,
                 ("a shown hand picture must be named for the hand it draws: expected " +
                  name.toUtf8() + ", named " + heard.toUtf8())
                     .constData());
    }

    void livesAreNamedAsTheBarsShowThem() {
        arm();
        QCOMPARE(reader(E::tLife)->text(QAccessible::Name), QStringLiteral("相手のライフ 5／5"));
        QCOMPARE(reader(E::pLife)->text(QAccessible::Name),
                 QStringLiteral("プレイヤーライフ 5／5"));
        // Roll 1 with rock wins, which takes an opponent life.
        random.rolls.push_back(1);
        form->gu_Click(0);
        // The bars follow the counts only at the next click, and so do their names.
        QCOMPARE(reader(E::tLife)->text(QAccessible::Name), QStringLiteral("相手のライフ 5／5"));
        form->comMsg_Click();
        QCOMPARE(reader(E::tLife)->text(QAccessible::Name), QStringLiteral("相手のライフ 4／5"));
        QCOMPARE(reader(E::pLife)->text(QAccessible::Name),
                 QStringLiteral("プレイヤーライフ 5／5"));
        while (!form->element(E::gu).Enabled) form->comMsg_Click();
        // Roll 100 with rock loses, so the player's name drops at the next click.
        random.rolls.push_back(100);
        form->gu_Click(0);
        form->comMsg_Click();
        QCOMPARE(reader(E::pLife)->text(QAccessible::Name),
                 QStringLiteral("プレイヤーライフ 4／5"));
    }

    // Before arming only the message button is enabled; after three clicks that is reversed. None
    // of the buttons is focusable.
    void buttonsAreNamedAndToldEnabledAsTheyAre() {
        start();
        const std::pair<E, const char*> buttons[] = {{E::comMsg, "メッセージ送りボタン"},
                                                     {E::gu, "グー"},
                                                     {E::ty, "チョキ"},
                                                     {E::pa, "パー"}};
        for (const auto& [id, name] : buttons) {
            QCOMPARE(reader(id)->role(), QAccessible::Button);
            QCOMPARE(reader(id)->text(QAccessible::Name), QString::fromUtf8(name));
            QVERIFY(!reader(id)->state().focusable);
            QCOMPARE(bool(reader(id)->state().disabled), id != E::comMsg);
        }
        for (int i = 0; i < 3; ++i) form->comMsg_Click();
        for (const auto& [id, name] : buttons)
            QCOMPARE(bool(reader(id)->state().disabled), id == E::comMsg);
    }

    void titleImagesAreButtonsAndOnlyTheLitOnesPress() {
        const std::pair<E, const char*> images[] = {{E::Image1, "スタート"},
                                                    {E::Image2, "スタート"},
                                                    {E::Image3, "おわる"},
                                                    {E::Image4, "おわる"}};
        for (const auto& [id, name] : images) {
            QCOMPARE(reader(id)->role(), QAccessible::Button);
            QCOMPARE(reader(id)->text(QAccessible::Name), QString::fromUtf8(name));
            // Only Image2 and Image4 offer a press action; Image1 and Image3 offer none.
            const bool lit = id == E::Image2 || id == E::Image4;
            QCOMPARE(reader(id)->actionInterface()->actionNames().size(), lit ? 1 : 0);
        }
        // Pressing the lit start button does what its click does, only while it can be clicked.
        reader(E::Image2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!form->element(E::Frame1).Visible);  // hidden: no click lands on it
        form->Image1_MouseMove(0, 0, 0, 0);
        // After Image1_MouseMove lights Image2, the same press shows the game frame.
        reader(E::Image2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(form->element(E::Frame1).Visible);
    }
};

int main(int argc, char** argv) {
    // The QApplication must exist before the test object and its widgets; qExec then runs the
    // private slots in order, with init and cleanup around each one.
    QApplication app(argc, argv);
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "accessibility_test.moc"
