// Loading of the embedded pictures.
#include "pictures.h"

#include <QPixmapCache>

namespace janken {

QString picturePath(std::string_view name) {
    return QStringLiteral(":/pictures/") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QPixmap loadPicture(std::string_view name, qreal devicePixelRatio) {
    QString path = picturePath(name);
    const bool dense = devicePixelRatio >= 1.5;
    if (dense) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        path.insert(dot, QStringLiteral("@2x"));
    }
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        QPixmapCache::insert(path, pixmap);
    }
    pixmap.setDevicePixelRatio(dense ? 2.0 : 1.0);
    return pixmap;
}

}  // namespace janken
