// Every embedded picture decodes with Windows' own codecs at every scale, to the size it covers
// there.
#include <gtest/gtest.h>

#include <objbase.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "win32/pictures.h"

namespace janken::win32 {
namespace {

struct PictureCase {
    const char* name;
    int width, height;  // at 100 %
};

// Sizes of the pictures as the game's artwork has them at 100 %.
constexpr PictureCase kPictures[] = {
    {"background.jpg", 838, 680},   {"pic1.jpg", 379, 557},       {"pic2.jpg", 371, 545},
    {"pic3.jpg", 391, 504},         {"pic4.jpg", 402, 504},       {"pic5.jpg", 374, 502},
    {"pic6.gif", 389, 502},         {"button-gu.gif", 75, 75},    {"button-ty.gif", 68, 68},
    {"button-pa.gif", 68, 68},      {"hand-gu.gif", 85, 94},      {"hand-tyo.gif", 81, 111},
    {"hand-pa.gif", 110, 112},      {"hand-gu-teki.gif", 85, 94}, {"hand-tyo-teki.gif", 81, 111},
    {"hand-pa-teki.gif", 110, 112}, {"start.gif", 355, 84},       {"start-lit.gif", 355, 92},
    {"quit.gif", 182, 88},          {"quit-lit.gif", 182, 96},
};

class EmbeddedPictures : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    }
    void TearDown() override { CoUninitialize(); }
};

TEST_P(EmbeddedPictures, DecodeToTheSizeTheyCoverAtThisScale) {
    const unsigned dpi = GetParam();
    for (const PictureCase& c : kPictures) {
        const Picture picture = decodePicture(c.name, dpi);
        ASSERT_NE(picture.bitmap, nullptr) << c.name << " did not decode at " << dpi << " dpi";
        EXPECT_EQ(picture.width, MulDiv(c.width, static_cast<int>(dpi), 96))
            << c.name << " at " << dpi << " dpi";
        EXPECT_EQ(picture.height, MulDiv(c.height, static_cast<int>(dpi), 96))
            << c.name << " at " << dpi << " dpi";
        DeleteObject(picture.bitmap);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, EmbeddedPictures, ::testing::Values(96u, 120u, 144u, 168u, 192u),
                         [](const ::testing::TestParamInfo<unsigned>& param) {
                             return "Dpi" + std::to_string(param.param);
                         });

// A picture's pixels as 32-bit top-down rows.
std::basic_string<unsigned char> pixelsOf(const Picture& picture) {
    BITMAPINFO info{};
    info.bmiHeader = {
        sizeof(BITMAPINFOHEADER), picture.width, -picture.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const auto size = static_cast<std::size_t>(picture.width) * picture.height * 4;
    std::basic_string<unsigned char> pixels(size, 0);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, picture.bitmap, 0, static_cast<UINT>(picture.height), pixels.data(), &info,
              DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return pixels;
}

TEST_P(EmbeddedPictures, CutToTheWindowKeepsExactlyItsTopLeftPart) {
    // The background is larger than the window's client area (640 x 479 at 100 %): only that
    // much is kept.
    const int dpi = static_cast<int>(GetParam());
    const SIZE shown{MulDiv(640, dpi, 96), MulDiv(479, dpi, 96)};
    const Picture whole = decodeWithCodecs("background.jpg", GetParam());
    const Picture part = decodeWithCodecs("background.jpg", GetParam(), shown);
    ASSERT_NE(whole.bitmap, nullptr);
    ASSERT_NE(part.bitmap, nullptr);
    EXPECT_EQ(part.width, shown.cx);
    EXPECT_EQ(part.height, shown.cy);
    const auto wholePixels = pixelsOf(whole), partPixels = pixelsOf(part);
    const std::size_t row = static_cast<std::size_t>(shown.cx) * 4;
    for (int y = 0; y < shown.cy; ++y)
        ASSERT_EQ(partPixels.compare(y * row, row, wholePixels,
                                     static_cast<std::size_t>(y) * whole.width * 4, row),
                  0)
            << "row " << y << " at " << dpi << " dpi";
    DeleteObject(whole.bitmap);
    DeleteObject(part.bitmap);
}

struct TitleCase {
    const char* name;
    SIZE shown;         // what the window shows of it at 100 %
    double meanLevels;  // the mean difference allowed from the codecs' decoding, in levels of 255
    int maxLevels;      // and the largest
};

// The title screen's pictures at 100 %: the background cut to the client area, the buttons whole.
// A GIF's colours are exact; two JPEG decoders round the same data alike but for a level here
// and there, where the cut edge changes the smoothing of the colour planes.
constexpr TitleCase kTitlePictures[] = {
    {"background.jpg", {640, 479}, 0.01, 2},
    {"start.gif", kWholePicture, 0.0, 0},
    {"quit.gif", kWholePicture, 0.0, 0},
};

TEST(EmbeddedPictures, TitlePicturesMadeAtBuildTimeMatchWhatTheCodecsDecode) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    for (const TitleCase& c : kTitlePictures) {
        const Picture ready = decodePicture(c.name, 96, c.shown);
        const Picture decoded = decodeWithCodecs(c.name, 96, c.shown);
        ASSERT_NE(ready.bitmap, nullptr) << c.name;
        ASSERT_NE(decoded.bitmap, nullptr) << c.name;
        EXPECT_EQ(ready.width, decoded.width) << c.name;
        EXPECT_EQ(ready.height, decoded.height) << c.name;
        EXPECT_EQ(ready.opaque, decoded.opaque) << c.name;
        const auto readyPixels = pixelsOf(ready), decodedPixels = pixelsOf(decoded);
        ASSERT_EQ(readyPixels.size(), decodedPixels.size()) << c.name;
        double total = 0;
        int largest = 0;
        for (std::size_t i = 0; i < readyPixels.size(); ++i) {
            const int difference = std::abs(int(readyPixels[i]) - int(decodedPixels[i]));
            total += difference;
            largest = std::max(largest, difference);
        }
        EXPECT_LE(total / static_cast<double>(readyPixels.size()), c.meanLevels) << c.name;
        EXPECT_LE(largest, c.maxLevels) << c.name;
        DeleteObject(ready.bitmap);
        DeleteObject(decoded.bitmap);
    }
    CoUninitialize();
}

TEST(EmbeddedPictures, TransparentPartsOfAGifStayTransparent) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    // The top-left corner of a title button is outside its rounded shape: nothing is drawn there.
    const Picture picture = decodePicture("start.gif", 96);
    ASSERT_NE(picture.bitmap, nullptr);
    BITMAPINFO info{};
    info.bmiHeader = {
        sizeof(BITMAPINFOHEADER), picture.width, -picture.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::basic_string<unsigned char> pixels(
        static_cast<std::size_t>(picture.width * picture.height * 4), 0);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, picture.bitmap, 0, static_cast<UINT>(picture.height), pixels.data(), &info,
              DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(pixels[3], 0) << "corner alpha";
    const std::size_t centre =
        (static_cast<std::size_t>(picture.height / 2) * picture.width + picture.width / 2) * 4;
    EXPECT_EQ(pixels[centre + 3], 255) << "centre alpha";
    DeleteObject(picture.bitmap);
    CoUninitialize();
}

}  // namespace
}  // namespace janken::win32
