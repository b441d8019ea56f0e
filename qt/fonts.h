// The game's fonts: the message font and Japanese fallbacks for the interface font.
#pragma once

#include <QFont>
#include <QStringList>

namespace janken {

// The shared proportional Japanese gothic faces, best first, tried where the requested face is
// missing.
QStringList japaneseFallbackFamilies();

// The message line's font: "ＭＳ Ｐゴシック" 14.25 pt bold, falling back through proportional
// gothics.
QFont messageFont();

// `base` with the Japanese gothic faces appended, so Japanese text never lands in a monospace face.
QFont withJapaneseFallback(QFont base);

}  // namespace janken
