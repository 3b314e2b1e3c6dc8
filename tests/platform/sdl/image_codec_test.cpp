// Image headers are checked before anything is decoded; PNG encoding round-trips RGBA pixels.
#include "platform/sdl/image_codec.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using platform::sdl::ImageFormat;

std::string PngHeader(uint32_t w, uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<char>((v >> s) & 0xFF));
    return b + std::string("\x08\x06\0\0\0", 5);
}

std::string JpegHeader(int w, int h) {
    // SOI, an APP0 segment to skip, then a baseline SOF0 with the size.
    std::string b("\xFF\xD8\xFF\xE0\x00\x04zz\xFF\xC0\x00\x11\x08", 13);
    b += static_cast<char>(h >> 8), b += static_cast<char>(h & 0xFF);
    b += static_cast<char>(w >> 8), b += static_cast<char>(w & 0xFF);
    return b + std::string(10, '\0');
}

TEST(ImageHeader, KnownFormatsGiveTheirSizeAndEverythingElseNone) {
    const auto png = platform::sdl::ReadImageHeader(PngHeader(300, 20));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->format, ImageFormat::Png);
    EXPECT_EQ(png->width, 300);
    EXPECT_EQ(png->height, 20);
    const auto jpeg = platform::sdl::ReadImageHeader(JpegHeader(640, 480));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->format, ImageFormat::Jpeg);
    EXPECT_EQ(jpeg->width, 640);
    EXPECT_EQ(jpeg->height, 480);

    for (const std::string& bad :
         {std::string(), std::string("GIF89a"), PngHeader(0, 10), PngHeader(10, 0x80000000u),
          PngHeader(4, 4).substr(0, 20), JpegHeader(0, 5), JpegHeader(5, 5).substr(0, 12),
          std::string("\xFF\xD8\xFF\xE0\x00\x01", 6)})
        EXPECT_FALSE(platform::sdl::ReadImageHeader(bad)) << bad.size();
}

TEST(ImageDecode, OversizedAndBrokenImagesAreRefusedBeforeDecoding) {
    std::string error;
    EXPECT_EQ(platform::sdl::DecodeImage(PngHeader(4096, 16), platform::sdl::kMaxOutsideImageSide, error),
              nullptr);
    EXPECT_NE(error.find("larger than 2048"), std::string::npos) << error;
    EXPECT_EQ(platform::sdl::DecodeImage(PngHeader(8, 8), 2048, error), nullptr);
    EXPECT_NE(error.find("cannot decode"), std::string::npos) << error;
    EXPECT_EQ(platform::sdl::DecodeImage("plain text", 2048, error), nullptr);
    EXPECT_EQ(error, "not a PNG or JPEG image");
}

// A PNG's image data is inflated exactly as far as its rows go: each file of the folder decodes, and the
// same file with one byte of image data more ("_over") is refused, plain or interlaced, of every depth and
// colour type there (the decoder itself only warns about the extra data).
TEST(ImageDecode, ImageDataPastItsRowsIsRefusedByOneByte) {
    const std::filesystem::path folder = std::filesystem::path(PLAYSET_FIXTURES) / "platform/sdl/image_data";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const bool over = entry.path().stem().string().ends_with("_over");
        std::string error;
        const auto picture = platform::DecodePicture(bytes, 2048, error);
        EXPECT_EQ(picture.has_value(), !over) << entry.path().filename() << ": " << error;
        if (over) {
            EXPECT_NE(error.find("PNG image data inflates to more than the"), std::string::npos) << error;
        }
        ++files;
    }
    EXPECT_EQ(files, 20);
}

// Both compressions give back the same pixels, from a surface whose rows are padded past their width.
TEST(PngEncode, RgbaPixelsRoundTrip) {
    constexpr int kW = 5, kH = 3, kStride = kW * 4 + 8;
    std::vector<uint8_t> pixels(kStride * kH);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37 + 11);
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kW, kH, 32, kStride, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(source, nullptr);
    const std::pair<const char*, std::vector<uint8_t>> encoded[] = {
        {"small", platform::sdl::EncodePng(pixels.data(), kW, kH, kStride)},
        {"fast", platform::sdl::EncodePngFast(source)}};
    SDL_FreeSurface(source);
    for (const auto& [what, png] : encoded) {
        ASSERT_FALSE(png.empty()) << what;
        std::string error;
        SDL_Surface* back = platform::sdl::DecodeImage(std::string(png.begin(), png.end()), 64, error);
        ASSERT_NE(back, nullptr) << what << ": " << error;
        ASSERT_EQ(back->w, kW) << what;
        ASSERT_EQ(back->h, kH) << what;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW * 4; ++x)
                EXPECT_EQ(static_cast<const uint8_t*>(back->pixels)[y * back->pitch + x],
                          pixels[y * kStride + x])
                    << what;
        SDL_FreeSurface(back);
    }
    EXPECT_TRUE(platform::sdl::EncodePng(pixels.data(), kW, kH, 3).empty());
    EXPECT_TRUE(platform::sdl::EncodePngFast(nullptr).empty());
}

}  // namespace
