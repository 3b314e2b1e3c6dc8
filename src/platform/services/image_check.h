// Checks on image bytes from anywhere (content sprites, downloads) before anything is decoded: known magic
// bytes, sides and decoded size capped, the file's chunk or segment list walked so that nothing claims more
// than the file holds. Plain C++, no decoder: both backends and the layers above use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
    ImageFormat format = ImageFormat::Png;
    int width = 0;
    int height = 0;
};

// Sides larger than this are refused for images from outside the game.
constexpr int kMaxOutsideImageSide = 2048;
// No decode makes a picture of more than this many bytes (RGBA): a 4096 x 4096 image.
constexpr size_t kMaxDecodedImageBytes = size_t{64} << 20;
// A JPEG of more scans than this is refused: each progressive scan walks the whole image again.
constexpr int kMaxJpegScans = 64;

// The four bytes at `at` as a big-endian number (the caller has checked that they are there).
uint32_t ReadBigEndian32(std::string_view bytes, size_t at);

// The format and size from the file's first bytes, or none when they are not a PNG or JPEG header.
std::optional<ImageHeader> ReadImageHeader(std::string_view bytes);

// Everything that is checked before decoding, on the bytes alone: the header, sides up to `maxSide`, the
// decoded size, and the structure (every PNG chunk and JPEG segment inside the file, a PNG's image data
// no more than its size can hold, the file not cut short). Answers the header, or none with `error` set.
std::optional<ImageHeader> CheckImage(std::string_view bytes, int maxSide, std::string& error);

}  // namespace platform
