// Modal message and program end for the game, in Qt.
#include "qt/host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>

#include "qt/text.h"

namespace janken {

namespace {

// Width of a message box whose title bar shows `caption` whole. The window manager's title font
// and buttons are unknown to the program, so they are allowed for generously: titles are drawn
// bold and often larger than the interface font, centred between the title bar's buttons (up to
// three on a side, each about one and a half text lines wide), which takes that room on both sides.
int messageBoxWidthFor(const QString& caption) {
    QFont title = QApplication::font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.25);
    const QFontMetrics metrics(title);
    return metrics.horizontalAdvance(caption) + 2 * 3 * metrics.height() * 3 / 2;
}

}  // namespace

void QtHost::showMessage(std::string_view caption, std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, qtext(caption), qtext(text), QMessageBox::Ok, owner_);
    box.setObjectName(QStringLiteral("closingMessage"));
    // Some desktops' styles put a stock icon on OK; the game's message has no icon at all.
    for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
    // The box sizes itself to its text, which leaves the title bar too narrow for the whole
    // caption; a spacer across its grid holds it open.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(messageBoxWidthFor(box.windowTitle()), 0, QSizePolicy::Fixed,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

void QtHost::endProgram() {
    // Leaves the event loop without closing the window, so the close handler never runs.
    QCoreApplication::exit(0);
}

}  // namespace janken
