// Image files in and out for the SDL backend: the platform's checks and decoder
// (platform/services/image_check.h, platform/services/image_service.h) with SDL surfaces on this side.
// Surfaces handed out belong to the caller (SDL_FreeSurface).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/image_check.h"
#include "platform/services/image_service.h"

struct SDL_Surface;

namespace platform::sdl {

using platform::CheckImage;
using platform::EncodePng;
using platform::ImageFormat;
using platform::ImageHeader;
using platform::kMaxDecodedImageBytes;
using platform::kMaxJpegScans;
using platform::kMaxOutsideImageSide;
using platform::ReadImageHeader;

// Decodes PNG or JPEG bytes into an RGBA32 surface after CheckImage. Answers null and sets `error` to a
// line that says why.
SDL_Surface* DecodeImage(std::string_view bytes, int maxSide, std::string& error);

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
// The same for a file of a folder the game owns: `relative` ("screenshots/shot.png") is followed from
// `root` one folder at a time, each made when it is missing and none of them a link, so that a planted
// link cannot send the file out of the folder. The root itself is taken as given.
bool WritePngInside(SDL_Surface* surface, const std::string& root, const std::string& relative,
                    PngCompression compression = PngCompression::Small);

}  // namespace platform::sdl
