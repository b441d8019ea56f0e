// Decoding the embedded pictures with WIC, and their smooth scaling for the window's dpi.
#include "win32/pictures.h"

#include <wincodec.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "win32/pictureids.h"

namespace janken::win32 {
namespace {

// Releases a COM interface when it leaves scope.
template <typename T>
struct Com {
    T* p = nullptr;
    ~Com() {
        if (p) p->Release();
    }
    T** out() { return &p; }
    T* operator->() const { return p; }
};

// The resource of the picture drawn at `dpi`: the @2x one above 96 dpi. 0 for no such picture.
int resourceId(std::string_view name, unsigned dpi) {
    std::string file(name);
    if (dpi > USER_DEFAULT_SCREEN_DPI) file.insert(file.rfind('.'), "@2x");
    for (const PictureResource& picture : kPictureResources)
        if (picture.name == file) return picture.id;
    return 0;
}

struct Pixels {
    int width = 0, height = 0;
    std::vector<BYTE> bgra;  // premultiplied, top-down, 4 bytes a pixel
};

// The format of the picture as its name gives it: WIC then creates that decoder alone, where
// finding it from the data would load and ask every decoder the system has.
const GUID& containerFormat(std::string_view name) {
    return name.ends_with(".gif") ? GUID_ContainerFormatGif : GUID_ContainerFormatJpeg;
}

// Opens the embedded picture `resource` of `format` in `pixelFormat` and hands it to
// `use(source, width, height)`, whose result it returns; `failed` where it cannot be read.
template <typename Result, typename Use>
Result readPicture(int resource, const GUID& format, const GUID& pixelFormat, Result failed,
                   Use use) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = resource ? FindResourceW(module, MAKEINTRESOURCEW(resource),
                                           MAKEINTRESOURCEW(10) /* RT_RCDATA */)
                           : nullptr;
    if (!found) return failed;
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    auto* data = static_cast<BYTE*>(LockResource(loaded));
    if (!data || size == 0) return failed;

    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(factory.out()))) ||
        FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(data, size)) ||
        FAILED(factory->CreateDecoder(format, nullptr, decoder.out())) ||
        FAILED(decoder->Initialize(stream.p, WICDecodeMetadataCacheOnDemand)) ||
        FAILED(decoder->GetFrame(0, frame.out())) ||
        FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.p, pixelFormat, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0)
        return failed;
    return use(converter.p, width, height);
}

// Copies the whole picture into `bits` (top-down rows of `stride` bytes) a band of rows at a
// time: the converter takes a buffer as large as each request, and a whole picture's would double
// the memory the decoding needs.
bool copyInBands(IWICBitmapSource* source, UINT width, UINT height, UINT stride, BYTE* bits) {
    constexpr UINT kBandRows = 32;
    for (UINT top = 0; top < height; top += kBandRows) {
        const UINT rows = std::min(kBandRows, height - top);
        const WICRect band{0, static_cast<INT>(top), static_cast<INT>(width),
                           static_cast<INT>(rows)};
        BYTE* first = bits + std::size_t{top} * stride;
        if (FAILED(source->CopyPixels(&band, stride, stride * rows, first))) return false;
    }
    return true;
}

Pixels decode(int resource, const GUID& format) {
    auto intoPixels = [](IWICBitmapSource* source, UINT width, UINT height) {
        Pixels pixels{static_cast<int>(width), static_cast<int>(height),
                      std::vector<BYTE>(std::size_t{width} * height * 4)};
        const bool copied = copyInBands(source, width, height, width * 4, pixels.bgra.data());
        return copied ? pixels : Pixels{};
    };
    return readPicture(resource, format, GUID_WICPixelFormat32bppPBGRA, Pixels{}, intoPixels);
}

// A top-down DIB section of this size, 32 or 24 bits a pixel; its pixels at `bits`.
Picture newBitmap(int width, int height, BYTE*& bits, WORD bitCount = 32) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitCount;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!bitmap) return {};
    bits = static_cast<BYTE*>(pixels);
    return {bitmap, width, height, bitCount == 24};
}

// The picture decoded straight into its bitmap, with no copy of its pixels on the way; only up to
// `shown` of it. A JPEG has no transparency: it keeps its own 3 bytes a pixel.
Picture decodeBitmap(int resource, const GUID& format, SIZE shown) {
    const bool opaque = format == GUID_ContainerFormatJpeg;
    const GUID& pixelFormat = opaque ? GUID_WICPixelFormat24bppBGR : GUID_WICPixelFormat32bppPBGRA;
    auto intoBitmap = [shown, opaque](IWICBitmapSource* source, UINT width, UINT height) {
        width = std::min<UINT>(width, static_cast<UINT>(shown.cx));
        height = std::min<UINT>(height, static_cast<UINT>(shown.cy));
        const WORD bitCount = opaque ? 24 : 32;
        const UINT stride = (width * bitCount / 8 + 3) & ~3u;  // DIB rows are whole 4-byte words
        BYTE* bits = nullptr;
        Picture picture =
            newBitmap(static_cast<int>(width), static_cast<int>(height), bits, bitCount);
        if (picture.bitmap && !copyInBands(source, width, height, stride, bits)) {
            DeleteObject(picture.bitmap);
            return Picture{};
        }
        return picture;
    };
    return readPicture(resource, format, pixelFormat, Picture{}, intoBitmap);
}

// For each target pixel along one axis, the source pixels it covers and how much of each.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Span> coverage(int from, int to) {
    std::vector<Span> spans(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * step, end = (i + 1) * step;
        Span& span = spans[static_cast<std::size_t>(i)];
        span.first = static_cast<int>(std::floor(begin));
        for (int s = span.first; s < end && s < from; ++s) {
            const double overlap = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            span.weights.push_back(static_cast<float>(overlap / step));
        }
    }
    return spans;
}

// Smooth scaling by area: every target pixel is the average of the source area it covers, so
// the picture keeps its detail without the jagged edges of picking single pixels.
Pixels scaled(const Pixels& source, int width, int height) {
    if (source.width == width && source.height == height) return source;
    const std::vector<Span> across = coverage(source.width, width);
    const std::vector<Span> down = coverage(source.height, height);
    std::vector<float> rows(std::size_t{static_cast<std::size_t>(width)} * source.height * 4);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < width; ++x) {
            const Span& span = across[static_cast<std::size_t>(x)];
            float* out = &rows[(std::size_t(y) * width + x) * 4];
            for (std::size_t k = 0; k < span.weights.size(); ++k) {
                const BYTE* in = &source.bgra[(std::size_t(y) * source.width + span.first + k) * 4];
                for (int c = 0; c < 4; ++c) out[c] += span.weights[k] * in[c];
            }
        }
    Pixels target{width, height, std::vector<BYTE>(std::size_t(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        const Span& span = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) {
                float sum = 0;
                for (std::size_t k = 0; k < span.weights.size(); ++k)
                    sum += span.weights[k] * rows[((span.first + k) * width + x) * 4 + c];
                target.bgra[(std::size_t(y) * width + x) * 4 + c] =
                    static_cast<BYTE>(std::lround(std::min(255.0f, std::max(0.0f, sum))));
            }
    }
    return target;
}

Picture toBitmap(const Pixels& pixels) {
    if (pixels.width == 0) return {};
    BYTE* bits = nullptr;
    Picture picture = newBitmap(pixels.width, pixels.height, bits);
    if (picture.bitmap) std::copy(pixels.bgra.begin(), pixels.bgra.end(), bits);
    return picture;
}

// The ready bitmap of a title picture at 100 % (a packed DIB made at build time), cut to `shown`;
// an empty Picture where there is none, or where it holds less of the picture than is asked for.
Picture titleBitmap(std::string_view name, SIZE shown) {
    const TitlePicture* title = nullptr;
    for (const TitlePicture& picture : kTitlePictures)
        if (picture.name == name) title = &picture;
    if (!title) return {};
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(title->id), RT_RCDATA);
    if (!found) return {};
    const auto* dib = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    const DWORD size = SizeofResource(module, found);
    BITMAPINFOHEADER header{};
    if (!dib || size < sizeof(header)) return {};
    std::memcpy(&header, dib, sizeof(header));
    const int width = header.biWidth, height = -header.biHeight;
    const WORD bitCount = header.biBitCount;
    const std::size_t stride = (std::size_t(width) * bitCount / 8 + 3) & ~std::size_t{3};
    if (width <= 0 || height <= 0 || (bitCount != 24 && bitCount != 32) ||
        size < sizeof(header) + stride * height)
        return {};
    if (title->cut && (shown.cx > width || shown.cy > height)) return {};
    const int keptWidth = std::min<int>(width, shown.cx);
    const int keptHeight = std::min<int>(height, shown.cy);
    BYTE* bits = nullptr;
    Picture picture = newBitmap(keptWidth, keptHeight, bits, bitCount);
    if (!picture.bitmap) return {};
    const std::size_t row = std::size_t(keptWidth) * bitCount / 8;
    const std::size_t keptStride = (row + 3) & ~std::size_t{3};
    for (int y = 0; y < keptHeight; ++y)
        std::memcpy(bits + y * keptStride, dib + sizeof(header) + y * stride, row);
    return picture;
}

}  // namespace

Picture decodePicture(std::string_view name, unsigned dpi, SIZE shown) {
    // The title's pictures at 100 % are ready made: nothing to load or decode on the first screen.
    if (dpi <= USER_DEFAULT_SCREEN_DPI)
        if (Picture ready = titleBitmap(name, shown); ready.bitmap) return ready;
    return decodeWithCodecs(name, dpi, shown);
}

Picture decodeWithCodecs(std::string_view name, unsigned dpi, SIZE shown) {
    const int resource = resourceId(name, dpi);
    const GUID& format = containerFormat(name);
    if (dpi <= USER_DEFAULT_SCREEN_DPI || dpi == 2 * USER_DEFAULT_SCREEN_DPI)
        return decodeBitmap(resource, format, shown);
    const Pixels source = decode(resource, format);
    if (source.width == 0) return {};
    // The size the 100 % picture covers at this dpi, from the @2x picture's half.
    const int width = MulDiv(source.width, static_cast<int>(dpi), 2 * USER_DEFAULT_SCREEN_DPI);
    const int height = MulDiv(source.height, static_cast<int>(dpi), 2 * USER_DEFAULT_SCREEN_DPI);
    Pixels whole = scaled(source, width, height);
    if (width <= shown.cx && height <= shown.cy) return toBitmap(whole);
    // Scaled whole, so its edges are as at any size, then cut.
    Pixels part{std::min<int>(width, shown.cx), std::min<int>(height, shown.cy), {}};
    part.bgra.reserve(std::size_t(part.width) * part.height * 4);
    for (int y = 0; y < part.height; ++y) {
        const auto row = whole.bgra.begin() + std::ptrdiff_t(y) * width * 4;
        part.bgra.insert(part.bgra.end(), row, row + std::ptrdiff_t(part.width) * 4);
    }
    return toBitmap(part);
}

PictureCache::~PictureCache() { clear(); }

void PictureCache::clear() {
    for (auto& [name, picture] : pictures_) DeleteObject(picture.bitmap);
    pictures_.clear();
}

const Picture& PictureCache::get(std::string_view name, unsigned dpi, SIZE shown) {
    if (dpi != dpi_) {
        clear();
        dpi_ = dpi;
    }
    auto found = pictures_.find(name);
    if (found == pictures_.end())
        found = pictures_.emplace(std::string(name), decodePicture(name, dpi, shown)).first;
    return found->second;
}

void drawPicture(HDC dc, const Picture& picture, int x, int y) {
    if (!picture.bitmap) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture.bitmap);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // gdi32's own entry: msimg32's AlphaBlend only hands on to it, one more DLL to load.
    const int w = picture.width, h = picture.height;
    if (picture.opaque)
        BitBlt(dc, x, y, w, h, source, 0, 0, SRCCOPY);
    else
        GdiAlphaBlend(dc, x, y, w, h, source, 0, 0, w, h, blend);
    SelectObject(source, old);
    DeleteDC(source);
}

Picture greyedCopy(const Picture& picture) {
    if (!picture.bitmap) return {};
    Pixels pixels{picture.width, picture.height,
                  std::vector<BYTE>(std::size_t(picture.width) * picture.height * 4)};
    BITMAPINFO info{};
    info.bmiHeader = {
        sizeof(BITMAPINFOHEADER), picture.width, -picture.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, picture.bitmap, 0, static_cast<UINT>(picture.height), pixels.bgra.data(),
              &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    for (std::size_t i = 0; i < pixels.bgra.size(); i += 4) {
        // Light grey by luminance, as a disabled button shows its picture; the alpha stays.
        BYTE* p = &pixels.bgra[i];
        if (p[3] == 0) continue;
        const int grey = (p[0] * 29 + p[1] * 150 + p[2] * 77) * 255 / (256 * p[3]);
        const int light = 150 + grey * 100 / 255;
        p[0] = p[1] = p[2] = static_cast<BYTE>(light * p[3] / 255);
    }
    return toBitmap(pixels);
}

}  // namespace janken::win32
