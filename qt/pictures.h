// The embedded pictures, decoded on first use and drawn from their @2x versions on every dense
// screen.
#pragma once

#include <QPixmap>
#include <QString>
#include <string_view>

namespace janken {

// Resource path of an embedded picture by file name (":/pictures/<name>").
QString picturePath(std::string_view name);

// The picture for a screen of the given device pixel ratio, marked with that ratio so it is
// drawn at its logical size: at a ratio of 1 (or below) the plain file; above 1 the @2x file,
// as it is at 2 and smoothly scaled to the screen's pixels at any other ratio (1.25, 1.5, 3 ...).
// `shown`, when valid, is the logical size drawn from the picture's top-left corner where the
// picture is larger than its place: at ratios 1 and 2, where the file is drawn as it is, the
// picture is cut to it and nothing beyond it is decoded.
// Decoded and scaled pictures are cached, so each is made once.
QPixmap loadPicture(std::string_view name, qreal devicePixelRatio, QSize shown = {});

}  // namespace janken
