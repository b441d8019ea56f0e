// Modal message and program end for the game, in Qt.
#include "qthost.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace janken {
namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void QtHost::showMessage(std::string_view caption, std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, fromUtf8(caption), fromUtf8(text), QMessageBox::Ok, owner_);
    box.setObjectName(QStringLiteral("closingMessage"));
    box.exec();
}

void QtHost::endProgram() {
    // Leaves the event loop without closing the window, so the close handler never runs.
    QCoreApplication::exit(0);
}

}  // namespace janken
