// Image files in and out: checks before anything is decoded (known magic bytes, sides and decoded size
// capped, the file's chunk or segment list walked so that nothing claims more than the file holds),
// decoding PNG and JPEG into RGBA surfaces, and PNG encoding of RGBA pixels. Surfaces handed out belong
// to the caller (SDL_FreeSurface).
#pragma once

#include <cstddef>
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
// No decode makes a surface of more than this many bytes (RGBA): a 4096 x 4096 image.
constexpr size_t kMaxDecodedImageBytes = size_t{64} << 20;
// A JPEG of more scans than this is refused: each progressive scan walks the whole image again.
constexpr int kMaxJpegScans = 64;

// The format and size from the file's first bytes, or none when they are not a PNG or JPEG header.
std::optional<ImageHeader> ReadImageHeader(std::string_view bytes);

// Everything that is checked before decoding, on the bytes alone: the header, sides up to `maxSide`, the
// decoded size, and the structure (every PNG chunk and JPEG segment inside the file, a PNG's image data
// no more than its size can hold, the file not cut short). Answers the header, or none with `error` set.
std::optional<ImageHeader> CheckImage(std::string_view bytes, int maxSide, std::string& error);

// Decodes PNG or JPEG bytes into an RGBA32 surface after CheckImage. Answers null and sets `error` to a
// line that says why.
SDL_Surface* DecodeImage(std::string_view bytes, int maxSide, std::string& error);

// PNG bytes of an RGBA image (8 bits per channel, rows `stride` bytes apart); empty on failure.
std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height, int stride);
// PNG bytes of a surface in any pixel format; empty on failure.
std::vector<uint8_t> EncodePng(SDL_Surface* surface);
// The same, compressed for speed rather than size (the fastest deflate level, rows filtered by their left
// neighbour): a screenshot is written in a fraction of the time, at a somewhat larger file.
std::vector<uint8_t> EncodePngFast(SDL_Surface* surface);

enum class PngCompression { Small, Fast };

// Writes a surface as a PNG file; false (logged) on failure. The file is written under a temporary name
// in the same folder (created exclusively, never through a link) and renamed over `path`; a `path` that
// is itself a symbolic link is refused, so no write lands on whatever a planted link points at.
bool WritePng(SDL_Surface* surface, const std::string& path,
              PngCompression compression = PngCompression::Small);

}  // namespace platform::sdl
