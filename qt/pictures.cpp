// Loading of the embedded pictures.
#include "qt/pictures.h"

#include <QImageReader>
#include <QPixmapCache>

#include "qt/text.h"

namespace janken {

QString picturePath(std::string_view name) { return QStringLiteral(":/pictures/") + qtext(name); }

QPixmap loadPicture(std::string_view name, qreal devicePixelRatio, QSize shown) {
    QString path = picturePath(name);
    const bool dense = devicePixelRatio > 1;
    if (dense) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        path.insert(dot, QStringLiteral("@2x"));
    }
    // Only where the file is drawn as it is: a smooth scaling needs the pixels around the cut.
    QString decodedKey = path;
    QRect cut;
    if (shown.isValid() && (!dense || devicePixelRatio == 2.0)) {
        cut = QRect(QPoint(0, 0), dense ? shown * 2 : shown);
        decodedKey += QStringLiteral("#%1x%2").arg(cut.width()).arg(cut.height());
    }
    QPixmap pixmap;
    if (!QPixmapCache::find(decodedKey, &pixmap)) {
        // The format goes by the name, and the reader is held to it: left to find the format
        // itself, it would load every installed image plugin to ask each whether it reads the file.
        QImageReader reader(path, path.section(QLatin1Char('.'), -1).toLatin1());
        reader.setAutoDetectImageFormat(false);
        // The decoder then stops at the cut's last row: the rows below it cost nothing.
        if (cut.isValid()) reader.setClipRect(cut.intersected(QRect(QPoint(0, 0), reader.size())));
        pixmap = QPixmap::fromImage(reader.read());
        QPixmapCache::insert(decodedKey, pixmap);
    }
    if (!dense || devicePixelRatio == 2.0) {
        pixmap.setDevicePixelRatio(dense ? 2.0 : 1.0);
        return pixmap;
    }
    // Any other dense screen: the @2x picture smoothly scaled to the device pixels it covers,
    // so it is drawn one picture pixel per screen pixel, never the 1x file blown up.
    const QString key = path + QLatin1Char('@') + QString::number(devicePixelRatio);
    QPixmap scaled;
    if (!QPixmapCache::find(key, &scaled)) {
        const QSize device(qRound(pixmap.width() / 2.0 * devicePixelRatio),
                           qRound(pixmap.height() / 2.0 * devicePixelRatio));
        scaled = pixmap.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(key, scaled);
    }
    scaled.setDevicePixelRatio(devicePixelRatio);
    return scaled;
}

}  // namespace janken
