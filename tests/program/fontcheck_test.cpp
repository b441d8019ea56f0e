// The start-up font check's quick answer from a font index: indexes written here by fc-cache, and
// the system's, held against the toolkit's own answer.
#include <sys/stat.h>
#include <utime.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "app/environment.h"

namespace {

// The fonts the rows copy into their folders, from packages the tests depend on.
const char kLatinSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kLatinSerif[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
const char kJapanese[] = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

}  // namespace

class FontCheckTest : public QObject {
    Q_OBJECT

private slots:
    // Each row is a font folder (files by their place in it), indexed by fc-cache into a folder of
    // its own unless the row says not, and read as the system's index is read at start-up. Both
    // Latin fonts declare dozens of languages, none of them Japanese.
    void fontIndexFindsAJapaneseFontOnlyWhereItListsOne_data() {
        QTest::addColumn<QStringList>("fonts");  // "place in the folder=font file"
        QTest::addColumn<bool>("indexed");
        QTest::addColumn<QString>("removedAfterIndexing");
        QTest::addColumn<bool>("found");
        const QString sans = QString::fromLatin1(kLatinSans);
        const QString serif = QString::fromLatin1(kLatinSerif);
        const QString japanese = QString::fromLatin1(kJapanese);
        QTest::newRow("only fonts without Japanese")
            << QStringList{"sans.ttf=" + sans, "serif/serif.ttf=" + serif} << true << QString()
            << false;
        QTest::newRow("a Japanese font beside a Latin one")
            << QStringList{"sans.ttf=" + sans, "gothic.ttf=" + japanese} << true << QString()
            << true;
        QTest::newRow("a Japanese font two folders down")
            << QStringList{"sans.ttf=" + sans, "serif/serif.ttf=" + serif,
                           "cjk/gothic/gothic.ttf=" + japanese}
            << true << QString() << true;
        QTest::newRow("a Japanese font with no index written")
            << QStringList{"gothic.ttf=" + japanese} << false << QString() << false;
        QTest::newRow("an index older than its folder, whose Japanese font is gone")
            << QStringList{"sans.ttf=" + sans, "gothic.ttf=" + japanese} << true
            << QStringLiteral("gothic.ttf") << false;
    }
    void fontIndexFindsAJapaneseFontOnlyWhereItListsOne() {
        QFETCH(QStringList, fonts);
        QFETCH(bool, indexed);
        QFETCH(QString, removedAfterIndexing);
        QFETCH(bool, found);

        QTemporaryDir home;
        QVERIFY2(home.isValid(), qPrintable(home.errorString()));
        const QString fontFolder = home.filePath(QStringLiteral("fonts"));
        const QString indexFolder = home.filePath(QStringLiteral("index"));
        for (const QString& font : fonts) {
            const QString place = fontFolder + '/' + font.section('=', 0, 0);
            const QString source = font.section('=', 1);
            QVERIFY2(QFileInfo::exists(source),
                     qPrintable(source + " is missing: script/deps test installs its package"));
            QVERIFY(QDir().mkpath(QFileInfo(place).path()));
            QVERIFY2(QFile::copy(source, place), qPrintable("cannot copy " + source));
        }

        if (indexed) {
            // fc-cache reads only this configuration, so it writes no index but this one.
            const QString config = home.filePath(QStringLiteral("fonts.conf"));
            QFile file(config);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(("<fontconfig><dir>" + fontFolder + "</dir><cachedir>" + indexFolder +
                        "</cachedir></fontconfig>\n")
                           .toUtf8());
            file.close();
            const QString fcCache = QStandardPaths::findExecutable(QStringLiteral("fc-cache"));
            QVERIFY2(!fcCache.isEmpty(), "fc-cache is missing: script/deps test installs it");
            QProcess indexing;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);
            indexing.setProcessEnvironment(environment);
            indexing.start(fcCache, {fontFolder});
            QVERIFY2(indexing.waitForFinished(60000), "fc-cache did not end within a minute");
            QVERIFY2(indexing.exitStatus() == QProcess::NormalExit && indexing.exitCode() == 0,
                     qPrintable("fc-cache failed: " + indexing.readAllStandardError()));
            QVERIFY2(!QDir(indexFolder).isEmpty(), "fc-cache wrote no index");
        }

        if (!removedAfterIndexing.isEmpty()) {
            QVERIFY(QFile::remove(fontFolder + '/' + removedAfterIndexing));
            // Later than the index by whole seconds, however coarse the file system's clock.
            struct stat folder {};
            QVERIFY(::stat(QFile::encodeName(fontFolder).constData(), &folder) == 0);
            const utimbuf times{folder.st_atime, folder.st_mtime + 10};
            QVERIFY(::utime(QFile::encodeName(fontFolder).constData(), &times) == 0);
        }

        const bool answer =
            janken::japaneseFontInFontIndex({QFile::encodeName(indexFolder).toStdString(),
                                             {QFile::encodeName(fontFolder).toStdString()}});
        QVERIFY2(answer == found, found ? "the index lists a Japanese font, yet none was found"
                                        : "a Japanese font was found where the index lists none");
    }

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
