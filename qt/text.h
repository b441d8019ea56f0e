// Turning the game's UTF-8 texts into Qt strings.
#pragma once

#include <QString>
#include <string_view>

namespace janken {

// The UTF-8 text as a QString.
inline QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace janken
