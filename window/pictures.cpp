// Loading of the embedded pictures.
#include "pictures.h"

#include <QPixmapCache>

#include "qtext.h"

namespace janken {

QString picturePath(std::string_view name) {
    return QStringLiteral(":/pictures/") + qtext(name);
}

QPixmap loadPicture(std::string_view name, qreal devicePixelRatio) {
    QString path = picturePath(name);
    const bool dense = devicePixelRatio >= 1.5;
    if (dense) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        path.insert(dot, QStringLiteral("@2x"));
    }
    QPixmap pixmap;
    // The finished path is the cache key, so each size of a picture is decoded and cached on its
    // own.
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        QPixmapCache::insert(path, pixmap);
    }
    pixmap.setDevicePixelRatio(dense ? 2.0 : 1.0);
    return pixmap;
}

}  // namespace janken
