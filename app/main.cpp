// Program entry: creates the game, loads it, shows the window and runs until quit or close.
#include <QApplication>
#include <cstdio>

#include "environment.h"
#include "form1.h"
#include "gamewindow.h"
#include "qthost.h"
#include "qtext.h"
#include "random.h"

int main(int argc, char* argv[]) {
    janken::reopenClosedStandardStreams();
    // Qt aborts with a core dump when it cannot open its display; say so plainly instead.
    if (const auto problem = janken::displayProblem(argc, argv)) {
        std::fprintf(stderr, "rapiko-milte: %s\n", problem->c_str());
        return 1;
    }
    janken::keepToAnExistingSessionBus();
    QApplication app(argc, argv);
    janken::releaseDisplayProbe();
    QApplication::setApplicationName(QStringLiteral("rapiko-milte"));
    QApplication::setApplicationDisplayName(janken::qtext(janken::kAppTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral(JANKEN_APP_ID));
    janken::warnWithoutJapaneseFont();

    janken::ClockRandomSource random;
    janken::QtHost host;
    janken::Form1 form(random, host);
    form.Form_Load();

    janken::GameWindow window(form);
    host.setOwner(&window);
    window.centreOnScreen();
    window.show();
    return QApplication::exec();
}
