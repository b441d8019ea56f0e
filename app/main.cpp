// Program entry: creates the game, loads it, shows the window and runs until quit or close.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "form1.h"
#include "gamewindow.h"
#include "qthost.h"
#include "qtext.h"
#include "random.h"

namespace {

// Qt aborts with a core dump when it finds no display; say so plainly instead.
bool displayAvailable() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!displayAvailable()) {
        std::fprintf(stderr, "rapiko-milte: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session\n");
        return 1;
    }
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
    return QApplication::exec();
}
