// Image files in and out: header checks before anything is decoded (known magic bytes, sides capped),
// decoding PNG and JPEG into RGBA surfaces, and PNG encoding of RGBA pixels. Surfaces handed out belong
// to the caller (SDL_FreeSurface).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace platform::sdl {

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
    ImageFormat format = ImageFormat::Png;
    int width = 0;
    int height = 0;
};

// Sides larger than this are refused for images from outside the game.
constexpr int kMaxOutsideImageSide = 2048;

// The format and size from the file's first bytes, or none when they are not a PNG or JPEG header.
std::optional<ImageHeader> ReadImageHeader(std::string_view bytes);

// Decodes PNG or JPEG bytes into an RGBA32 surface after checking the header and the size cap. Answers
// null and sets `error` to a line that says why.
SDL_Surface* DecodeImage(std::string_view bytes, int maxSide, std::string& error);

// PNG bytes of an RGBA image (8 bits per channel, rows `stride` bytes apart); empty on failure.
std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height, int stride);
// PNG bytes of a surface in any pixel format; empty on failure.
std::vector<uint8_t> EncodePng(SDL_Surface* surface);
// Writes a surface as a PNG file; false (logged) on failure.
bool WritePng(SDL_Surface* surface, const std::string& path);

}  // namespace platform::sdl
