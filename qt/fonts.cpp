// Font choice for Japanese text.
#include "fonts.h"

#include "layout.h"
#include "qtext.h"

namespace janken {

QStringList japaneseGothicFamilies() {
    return {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
            QStringLiteral("Source Han Sans JP"), QStringLiteral("TakaoPGothic")};
}

QFont messageFont() {
    QFont font;
    font.setFamilies(QStringList{qtext(kMessageFontFamily), QStringLiteral("MS PGothic")} + japaneseGothicFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kMessageFontPoints);
    font.setBold(true);
    return font;
}

QFont withJapaneseFallback(QFont base) {
    base.setFamilies(QStringList{base.family()} + japaneseGothicFamilies());
    return base;
}

}  // namespace janken
