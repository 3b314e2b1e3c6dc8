// Helpers of the cross-promotion: the cache file name of an icon address and whether it is safe to use,
// the icon cache folder, reading a cached picture, and the clock in whole seconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/image_service.h"

namespace CrossPromo {

class CrossPromoUtils {
public:
    // The icon cache folder in the persistent data folder.
    static constexpr const char* kCacheFolder = "crosspromo";
    // A cached or downloaded icon bigger than this is not read.
    static constexpr size_t kMaxImageBytes = size_t{4} << 20;

    // The last path segment of the address with every "?raw=1" taken out: ".../pony.png?raw=1" gives
    // "pony.png"; another query stays ("alpha.png?v=2").
    static std::string GetFileName(std::string_view filePath);
    // Whether a file name from an address may name a file of the cache: ASCII letters, digits, '.', '-',
    // '_' and, after the name, the query characters '?', '=', '&'; no "..", no leading dot, at most 128
    // bytes, and a png, jpg or jpeg extension before any query.
    static bool IsPlainFileName(std::string_view fileName);
    // "crosspromo/<fileName>", relative to the data folder.
    static std::string CachePath(std::string_view fileName);
    // The picture cached under that name, or none when it is not there, not a plain name or not a
    // readable image (a refused file is logged).
    static std::optional<platform::Picture> LoadTexture(const std::string& fileName);
    // A sprite of the whole cached picture of an icon address, centred; empty when it is not cached.
    static std::string CachedSprite(const std::string& img);
    // Whole seconds since 1970-01-01 UTC, truncated to 32 bits.
    static int32_t GetCurrentSecond();
};

}  // namespace CrossPromo
