// Font choice for Japanese text.
#include "fonts.h"

namespace janken {

QStringList japaneseGothicFamilies() {
    return {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
            QStringLiteral("Source Han Sans JP"), QStringLiteral("TakaoPGothic")};
}

QFont messageFont() {
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic")} + japaneseGothicFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(14.25);
    font.setBold(true);
    return font;
}

QFont withJapaneseFallback(QFont base) {
    base.setFamilies(QStringList{base.family()} + japaneseGothicFamilies());
    return base;
}

}  // namespace janken
