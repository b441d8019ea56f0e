// The game's pictures, embedded in the program as resources and decoded by Windows' own codecs
// (WIC).
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>

namespace janken::win32 {

// No limit to the part of a picture kept.
inline constexpr SIZE kWholePicture{0x7fffffff, 0x7fffffff};

// A decoded picture: a top-down DIB, 32-bit with premultiplied alpha ready for GdiAlphaBlend, or
// for an opaque picture (a JPEG) 24-bit where it is not scaled, copied as it is.
struct Picture {
    HBITMAP bitmap = nullptr;
    int width = 0, height = 0;  // device pixels
    bool opaque = false;
};

// Decodes the embedded picture `name` ("pic1.jpg") for a window at `dpi`: at 96 dpi the picture
// itself; above, its @2x version, drawn one to one at 192 dpi and smoothly scaled to the size
// the picture covers at any other dpi. An empty Picture if it cannot be decoded (a build-time
// test decodes every picture at every scale). Only its top left part up to `shown` device pixels
// is kept, for a picture larger than what shows it. The caller owns the bitmap.
// The title screen's pictures at 100 % come from bitmaps made at build time.
Picture decodePicture(std::string_view name, unsigned dpi, SIZE shown = kWholePicture);

// The same, always decoded by the codecs, as at every other scale.
Picture decodeWithCodecs(std::string_view name, unsigned dpi, SIZE shown = kWholePicture);

// Decoded pictures kept for one dpi at a time: each decoded once while the dpi stays.
class PictureCache {
public:
    PictureCache() = default;
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;
    ~PictureCache();

    // The picture for `dpi`, cut to `shown` when first decoded; a dpi other than the last one
    // drops every picture decoded so far.
    const Picture& get(std::string_view name, unsigned dpi, SIZE shown = kWholePicture);

private:
    void clear();
    unsigned dpi_ = 0;
    std::map<std::string, Picture, std::less<>> pictures_;
};

// Draws a picture with its transparency at (x, y) of `dc`, clipped to the DC's clip region.
void drawPicture(HDC dc, const Picture& picture, int x, int y);

// The same picture greyed out, as a disabled button shows it. The caller owns the bitmap.
Picture greyedCopy(const Picture& picture);

}  // namespace janken::win32
