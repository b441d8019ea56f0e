// The start-up font check's quick answer from the system font index, held against the toolkit's own
// answer.
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTest>
#include <cstdlib>

#include "app/environment.h"

class FontCheckTest : public QObject {
    Q_OBJECT

private slots:
    // Where the game's fonts are installed (the tests' own dependencies bring them), the index
    // finds one as the toolkit does, so a start-up never reads fontconfig's whole configuration.
    void systemIndexFindsTheJapaneseFontTheToolkitFinds() {
        QVERIFY2(
            !QFontDatabase::families(QFontDatabase::Japanese).isEmpty(),
            "the toolkit finds no Japanese font: script/deps test installs fonts-ipafont-gothic");
        QVERIFY2(janken::japaneseFontInSystemFontIndex(),
                 "the system font index lists no font that covers Japanese");
    }

    // Told to read another configuration, the index cannot say, and the toolkit is asked instead.
    void anotherFontconfigConfigurationIsLeftToTheToolkit_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("another configuration file")
            << QByteArray("FONTCONFIG_FILE") << QByteArray("/etc/fonts/fonts.conf");
        QTest::newRow("another configuration folder")
            << QByteArray("FONTCONFIG_PATH") << QByteArray("/etc/fonts");
        QTest::newRow("another root") << QByteArray("FONTCONFIG_SYSROOT") << QByteArray("/");
    }
    void anotherFontconfigConfigurationIsLeftToTheToolkit() {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        qputenv(variable.constData(), value);
        const bool found = janken::japaneseFontInSystemFontIndex();
        qunsetenv(variable.constData());
        QVERIFY2(!found, variable + " is set, yet the system font index answered");
    }
};

QTEST_MAIN(FontCheckTest)
#include "fontcheck_test.moc"
