// Asking the system which families draw Japanese, so no text is ever drawn as empty boxes.
#include "win32/fonts.h"

#include <algorithm>

#include "ui/fontchoice.h"
#include "ui/layout.h"
#include "win32/text.h"

namespace janken::win32 {
namespace {

int CALLBACK collectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) {
    auto* families = reinterpret_cast<std::vector<std::string>*>(list);
    const std::string name = narrow(font->lfFaceName);
    if (std::find(families->begin(), families->end(), name) == families->end())
        families->push_back(name);
    return 1;
}

void setFace(LOGFONTW& font, std::string_view family) {
    const std::wstring face = wide(family);
    lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
}

int CALLBACK noteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one face is enough
}

// Whether the system has `family` with the Japanese character set. Asking for one family by name
// costs a look-up; listing every Japanese family, a call back for each of their faces.
bool coversJapanese(std::string_view family) {
    LOGFONTW query{};
    query.lfCharSet = SHIFTJIS_CHARSET;
    setFace(query, family);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, noteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The first family of the game's preference the system has; asked once a run, as both fonts
// may need it.
const std::optional<std::string>& firstPreferredFamily() {
    static const std::optional<std::string> first = []() -> std::optional<std::string> {
        for (std::string_view family : japaneseFamilyPreference())
            if (coversJapanese(family)) return std::string(family);
        return std::nullopt;
    }();
    return first;
}

// The family chooseJapaneseFamily picks where `wanted` is not installed: the first preferred one,
// or where none of them is, one from the whole list.
std::optional<std::string> familyInsteadOf(std::string_view wanted) {
    if (firstPreferredFamily()) return firstPreferredFamily();
    return chooseJapaneseFamily(wanted, japaneseFamilies());
}

// chooseJapaneseFamily over the system's families, asking for the wanted one and the preferred
// ones by name first; the whole list only where none of them is installed.
std::optional<std::string> japaneseFamilyFor(std::string_view wanted) {
    return coversJapanese(wanted) ? std::string(wanted) : familyInsteadOf(wanted);
}

}  // namespace

const std::vector<std::string>& japaneseFamilies() {
    static const std::vector<std::string> families = [] {
        std::vector<std::string> found;
        LOGFONTW query{};
        query.lfCharSet = SHIFTJIS_CHARSET;
        HDC screen = GetDC(nullptr);
        EnumFontFamiliesExW(screen, &query, collectFamily, reinterpret_cast<LPARAM>(&found), 0);
        ReleaseDC(nullptr, screen);
        return found;
    }();
    return families;
}

std::optional<std::string> messageFamily() {
    static const std::optional<std::string> family = japaneseFamilyFor(kMessageFontFamily);
    return family;
}

HFONT createMessageFont(unsigned dpi) {
    LOGFONTW font{};
    font.lfHeight =
        -MulDiv(static_cast<int>(kMessageFontPoints * 100.0f), static_cast<int>(dpi), 72 * 100);
    font.lfWeight = FW_BOLD;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    setFace(font, messageFamily().value_or(std::string(kMessageFontFamily)));
    return CreateFontIndirectW(&font);
}

HFONT createInterfaceFont(unsigned dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi)) {
        metrics.lfMessageFont.lfHeight = -MulDiv(9, static_cast<int>(dpi), 72);
        metrics.lfMessageFont.lfWeight = FW_NORMAL;
    }
    LOGFONTW font = metrics.lfMessageFont;
    const std::string face = narrow(font.lfFaceName);
    // Asked once a run: the system's message font does not change with the dpi.
    static const std::optional<std::string> family =
        coversJapanese(face) ? std::nullopt : familyInsteadOf(face);
    if (family) {
        setFace(font, *family);
        font.lfCharSet = SHIFTJIS_CHARSET;
    }
    return CreateFontIndirectW(&font);
}

}  // namespace janken::win32
