// At a scale of 2 the window is drawn from the @2x pictures, pixel for pixel, not scaled up.
#include <QApplication>
#include <QImage>
#include <QtTest>

#include "form1.h"
#include "gamewindow.h"
#include "pictures.h"

using namespace janken;
using E = ElementId;

namespace {

class FixedRandom final : public RandomSource {
public:
    float draw() override { return 0.5f; }
};

class SilentHost final : public Host {
public:
    void showMessage(std::string_view, std::string_view) override {}
    void endProgram() override {}
};

// Counts the sample points where the window's device pixels equal the picture's pixels.
int matchingSamples(const QImage& shot, QPoint deviceOrigin, const QImage& picture, QSize area) {
    int same = 0;
    for (int y = 0; y < area.height(); y += 7)
        for (int x = 0; x < area.width(); x += 7)
            same += shot.pixel(deviceOrigin + QPoint(x, y)) == picture.pixel(x, y);
    return same;
}

int samplesIn(QSize area) { return ((area.width() + 6) / 7) * ((area.height() + 6) / 7); }

}  // namespace

class HiDpiTest : public QObject {
    Q_OBJECT

private slots:
    void windowIsDrawnFromTheDoubleSizePictures() {
        FixedRandom random;
        SilentHost host;
        Form1 form(random, host);
        form.Form_Load();
        GameWindow window(form);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.devicePixelRatio(), 2);

        const QImage title = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(title.size(), QSize(1280, 958));
        const QImage background2x = QImage(picturePath("background@2x.jpg")).convertToFormat(QImage::Format_RGB32);
        const QImage background1x = QImage(picturePath("background.jpg")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(background2x.size(), background1x.size() * 2);
        // A strip of bare background at the top of the title screen.
        const QSize strip(1200, 40);
        QCOMPARE(matchingSamples(title, QPoint(0, 0), background2x, strip), samplesIn(strip));
        const QImage upscaled = background1x.scaled(background1x.size() * 2).convertToFormat(QImage::Format_RGB32);
        QVERIFY(matchingSamples(title, QPoint(0, 0), upscaled, strip) < samplesIn(strip) * 9 / 10);

        // The first opponent, inside its 2-pixel border, at twice the size.
        form.Image2_Click();
        const QImage game = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage portrait2x = QImage(picturePath("pic1@2x.jpg")).convertToFormat(QImage::Format_RGB32);
        const QSize inside(2 * 333, 2 * 461);
        QCOMPARE(matchingSamples(game, QPoint(2 * 10, 2 * 10), portrait2x, inside), samplesIn(inside));
    }
};

QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
