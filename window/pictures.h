// The embedded pictures, decoded on first use and drawn from their @2x versions on dense screens.
#pragma once

#include <QPixmap>
#include <QString>
#include <string_view>

namespace janken {

// Resource path of an embedded picture by file name (":/pictures/<name>").
QString picturePath(std::string_view name);

// The picture for a screen of the given device pixel ratio: the @2x file from a ratio of
// 1.5 up (marked as ratio 2, so it is drawn at its logical size), else the plain file.
// Decoded pictures are cached, so each is read once.
QPixmap loadPicture(std::string_view name, qreal devicePixelRatio);

}  // namespace janken
