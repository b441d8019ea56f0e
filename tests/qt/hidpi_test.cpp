// At every scale above 1 the window is drawn from the @2x pictures: pixel for pixel at 2, smoothly
// scaled to the screen's pixels at 1.25, 1.5 and 1.75; never the 1x pictures blown up.
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QtTest>
#include <cmath>

#include "core/form1.h"
#include "qt/gamewindow.h"
#include "qt/pictures.h"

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

// The window's client area (640 x 479) in device pixels at each scale the test runs at.
struct Scale {
    qreal ratio;
    QSize window;
};
constexpr Scale kScales[] = {
    {1.25, {800, 599}}, {1.5, {960, 719}}, {1.75, {1120, 838}}, {2.0, {1280, 958}}};

QImage rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// A picture as it should reach the screen: its @2x file, at its 1x size times the scale.
QImage expectedPicture(const char* name2x, QSize size1x, qreal ratio) {
    const QPixmap picture(picturePath(name2x));
    const QSize device(qRound(size1x.width() * ratio), qRound(size1x.height() * ratio));
    return (picture.size() == device
                ? picture
                : picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
        .toImage();
}

// The 1x file blown up to the same device size: what must not be seen.
QImage blownUp(const char* name1x, qreal ratio) {
    const QPixmap picture(picturePath(name1x));
    return picture
        .scaled(qRound(picture.width() * ratio), qRound(picture.height() * ratio),
                Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .toImage();
}

// Counts the sample points where the shot's device pixels equal the picture's opaque pixels, each
// channel within `tolerance` (a transparent picture's colours may round differently once blended).
struct Samples {
    int same = 0, total = 0;
};
Samples compare(const QImage& shot, QPoint deviceOrigin, const QImage& picture, QSize area,
                int tolerance = 0) {
    Samples samples;
    const QImage opaque = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage seen = rgb(shot);
    for (int y = 0; y < area.height(); y += 7)
        for (int x = 0; x < area.width(); x += 7) {
            if (qAlpha(opaque.pixel(x, y)) != 255) continue;
            ++samples.total;
            const QRgb a = seen.pixel(deviceOrigin + QPoint(x, y)), b = opaque.pixel(x, y);
            samples.same += std::abs(qRed(a) - qRed(b)) <= tolerance &&
                            std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
                            std::abs(qBlue(a) - qBlue(b)) <= tolerance;
        }
    return samples;
}

// The better of the two device pixels a logical position between pixels may land on.
Samples compareNear(const QImage& shot, QPointF logical, qreal ratio, const QImage& picture,
                    QSize area, int tolerance) {
    const QPointF device = logical * ratio;
    Samples best;
    for (int dx : {0, 1})
        for (int dy : {0, 1}) {
            const QPoint origin(static_cast<int>(std::floor(device.x())) + dx,
                                static_cast<int>(std::floor(device.y())) + dy);
            const Samples samples = compare(shot, origin, picture, area, tolerance);
            if (samples.same >= best.same) best = samples;
        }
    return best;
}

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
        const qreal ratio = window.devicePixelRatioF();
        const Scale* scale =
            std::find_if(std::begin(kScales), std::end(kScales),
                         [ratio](const Scale& s) { return qFuzzyCompare(s.ratio, ratio); });
        QVERIFY2(scale != std::end(kScales),
                 qPrintable(QStringLiteral("unexpected device pixel ratio %1").arg(ratio)));

        const QImage title = window.grab().toImage();
        QCOMPARE(title.size(), scale->window);

        // A strip of bare background at the top of the title screen: every sample as the @2x file
        // gives it.
        const QImage background = expectedPicture("background@2x.jpg", {838, 680}, ratio);
        const QSize strip(qRound(600 * ratio), qRound(30 * ratio));
        const Samples bare = compare(title, {0, 0}, background, strip);
        QCOMPARE(bare.same, bare.total);
        const Samples jagged = compare(title, {0, 0}, rgb(blownUp("background.jpg", ratio)), strip);
        QVERIFY2(jagged.same < jagged.total * 9 / 10, "the background is the 1x picture blown up");

        // The start button (Image1 at 142, 256), a transparent GIF: its opaque pixels.
        const QImage start = expectedPicture("start@2x.gif", {355, 84}, ratio);
        const Samples button =
            compareNear(title, {142, 256}, ratio, start, start.size() - QSize(2, 2), 2);
        const Samples blocky = compareNear(title, {142, 256}, ratio, blownUp("start.gif", ratio),
                                           start.size() - QSize(2, 2), 2);
        QVERIFY2(
            button.total > 100 && button.same == button.total,
            qPrintable(QStringLiteral(
                           "start button: %1 of %2 samples as from the @2x file, %3 as from the 1x")
                           .arg(button.same)
                           .arg(button.total)
                           .arg(blocky.same)));

        // The first opponent, inside its 2-pixel border at (10, 10), 333 x 461 of it seen.
        form.Image2_Click();
        const QImage game = window.grab().toImage();
        const QImage portrait = expectedPicture("pic1@2x.jpg", {379, 557}, ratio);
        const QSize inside(qRound(333 * ratio) - 1, qRound(461 * ratio) - 1);
        const Samples opponent = compareNear(game, {10, 10}, ratio, portrait, inside, 0);
        QCOMPARE(opponent.same, opponent.total);

        // The rock button's picture, 75 x 75, as its icon hands it to the button at this scale.
        auto* rock = static_cast<QPushButton*>(window.elementWidget(E::gu));
        const QImage icon = rock->icon().pixmap(rock->iconSize(), ratio).toImage();
        const QImage rockPicture = expectedPicture("button-gu@2x.gif", {75, 75}, ratio);
        QCOMPARE(icon.size(), rockPicture.size());
        const Samples hand = compare(icon, {0, 0}, rockPicture, rockPicture.size(), 2);
        QCOMPARE(hand.same, hand.total);
    }
};

QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
