// Font choice for Japanese text.
#include "qt/fonts.h"

#include "qt/text.h"
#include "ui/fontchoice.h"
#include "ui/layout.h"

namespace janken {

QStringList japaneseFallbackFamilies() {
    QStringList families;
    // The preference order is kept, so Qt tries the families best first.
    for (std::string_view family : japaneseFamilyPreference()) families << qtext(family);
    return families;
}

QFont messageFont() {
    QFont font;
    font.setFamilies(QStringList{qtext(kMessageFontFamily)} + japaneseFallbackFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kMessageFontPoints);
    font.setBold(true);
    return font;
}

QFont withJapaneseFallback(QFont base) {
    // Only base's first family is kept; any other families base already had are replaced by the
    // fallbacks.
    base.setFamilies(QStringList{base.family()} + japaneseFallbackFamilies());
    return base;
}

}  // namespace janken
