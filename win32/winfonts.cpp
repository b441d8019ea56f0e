// Asking the system which families draw Japanese, so no text is ever drawn as empty boxes.
#include "winfonts.h"

#include <algorithm>

#include "fontchoice.h"
#include "layout.h"
#include "text.h"

namespace janken::win32 {
namespace {

// Called once for each face the enumeration reports. A name already in the list is skipped, so
// each family appears once, and returning 1 lets the enumeration go on.
int CALLBACK collectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) {
    auto* families = reinterpret_cast<std::vector<std::string>*>(list);
    const std::string name = narrow(font->lfFaceName);
    if (std::find(families->begin(), families->end(), name) == families->end()) families->push_back(name);
    return 1;
}

// lstrcpynW stops at LF_FACESIZE units, terminator included, so a longer family name is cut short
// to fit the fixed face buffer.
void setFace(LOGFONTW& font, const std::string& family) {
    const std::wstring face = wide(family);
    lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
}

}  // namespace

// The static is filled on the first call only, so fonts installed while the program runs are not
// seen.
const std::vector<std::string>& japaneseFamilies() {
    static const std::vector<std::string> families = [] {
        std::vector<std::string> found;
        LOGFONTW query{};
        // An empty face name with SHIFTJIS_CHARSET asks for every family that has that character
        // set.
        query.lfCharSet = SHIFTJIS_CHARSET;
        HDC screen = GetDC(nullptr);
        EnumFontFamiliesExW(screen, &query, collectFamily, reinterpret_cast<LPARAM>(&found), 0);
        ReleaseDC(nullptr, screen);
        return found;
    }();
    return families;
}

std::optional<std::string> messageFamily() {
    // Chosen once, like the list it picks from. It stays empty when no installed family is chosen.
    static const std::optional<std::string> family = chooseJapaneseFamily(kMessageFontFamily, japaneseFamilies());
    return family;
}

HFONT createMessageFont(unsigned dpi) {
    LOGFONTW font{};
    // Points are scaled by 100 so MulDiv keeps fractional sizes. For example, 12 pt at 144 dpi
    // gives -MulDiv(1200, 144, 7200) = -24 pixels. The minus sign asks for character height.
    font.lfHeight = -MulDiv(static_cast<int>(kMessageFontPoints * 100.0f), static_cast<int>(dpi), 72 * 100);
    font.lfWeight = FW_BOLD;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    setFace(font, messageFamily().value_or(std::string(kMessageFontFamily)));
    return CreateFontIndirectW(&font);
}

HFONT createInterfaceFont(unsigned dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    // If the metrics cannot be read, a 9-point normal-weight font with no face name is used in
    // their place.
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi)) {
        metrics.lfMessageFont.lfHeight = -MulDiv(9, static_cast<int>(dpi), 72);
        metrics.lfMessageFont.lfWeight = FW_NORMAL;
    }
    LOGFONTW font = metrics.lfMessageFont;
    const std::vector<std::string>& installed = japaneseFamilies();
    const std::string face = narrow(font.lfFaceName);
    // The system's message face is kept when it is itself a Japanese family. Otherwise the chosen
    // family replaces it, with the character set that family was found under.
    if (std::find(installed.begin(), installed.end(), face) == installed.end()) {
        if (const auto family = chooseJapaneseFamily(face, installed)) {
            setFace(font, *family);
            font.lfCharSet = SHIFTJIS_CHARSET;
        }
    }
    return CreateFontIndirectW(&font);
}

}  // namespace janken::win32
