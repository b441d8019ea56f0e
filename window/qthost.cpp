// Modal message and program end for the game, in Qt.
#include "qthost.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "qtext.h"

namespace janken {
void QtHost::showMessage(std::string_view caption, std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, qtext(caption), qtext(text), QMessageBox::Ok, owner_);
    box.setObjectName(QStringLiteral("closingMessage"));
    box.exec();
}

void QtHost::endProgram() {
    // Leaves the event loop without closing the window, so the close handler never runs.
    QCoreApplication::exit(0);
}

}  // namespace janken
