// Program entry: creates the game, loads it, shows the window and runs until quit or close.
#include <QApplication>

#include "app/environment.h"
#include "core/form1.h"
#include "core/random.h"
#include "qt/gamewindow.h"
#include "qt/host.h"
#include "qt/text.h"

int main(int argc, char* argv[]) {
    janken::reopenClosedStandardStreams();
    janken::keepToAnExistingSessionBus();
    // Qt aborts with a core dump when it cannot open its display; the guard says why plainly
    // instead.
    janken::guardDisplayOpening(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rapiko-milte"));
    QApplication::setApplicationDisplayName(janken::qtext(janken::kAppTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral(JANKEN_APP_ID));

    janken::ClockRandomSource random;
    janken::QtHost host;
    janken::Form1 form(random, host);
    form.Form_Load();

    janken::GameWindow window(form);
    host.setOwner(&window);
    window.centreOnScreen();
    window.show();
    janken::displayOpened();
    janken::warnWithoutJapaneseFont();
    return QApplication::exec();
}
