// The start-up yardstick: a bare Qt window the game's size with one Japanese label, nothing else.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QStringList>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    // Same title, flags and fixed client size as the game window, so the only difference
    // the comparison sees is what the game itself adds.
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                Qt::MSWindowsFixedSizeDialogHint);
    window.setWindowTitle(QStringLiteral("ラピコ～ミルテ編～"));
    window.setFixedSize(640, 479);

    // One message line in the game's message font, where the game's message line sits, so
    // the baseline pays for loading a Japanese face and shaping its glyphs too.
    QLabel label(QStringLiteral("ラピコへようこそ。▼"), &window);
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP")});
    font.setPointSizeF(14.25);
    font.setBold(true);
    label.setFont(font);
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    label.setGeometry(344, 400, 289, 73);

    window.show();
    return QApplication::exec();
}
