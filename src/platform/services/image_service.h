// Pictures from bytes and back, for both backends: decoding checked PNG or JPEG bytes into RGBA pixels,
// encoding pixels as PNG, and sprites made from pictures at run time (downloaded icons) that the renderer
// draws like content sprites. A run-time sprite's name starts with '@', which no content sprite's can.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/image_check.h"

namespace platform {

// RGBA, 8 bits a channel, rows top to bottom without padding.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Decodes PNG or JPEG bytes after CheckImage with `maxSide`, and after a PNG's image data has been counted
// as it inflates (no more than the image's rows); none with `error` saying why.
std::optional<Picture> DecodePicture(std::string_view bytes, int maxSide, std::string& error);
// PNG bytes of RGBA pixels (rows `stride` bytes apart); empty on failure.
std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height, int stride);

class IImageService {
public:
    virtual ~IImageService() = default;
    virtual std::optional<Picture> Decode(std::string_view bytes, int maxSide, std::string& error) const = 0;
    // Empty on failure.
    virtual std::vector<uint8_t> EncodePng(const Picture& picture) const = 0;
    // A sprite of the whole picture (drawn centred on its node, like every sprite) under a name made from
    // `key`; the same key again replaces the picture. Answers the sprite's name.
    virtual std::string MakeSprite(const std::string& key, Picture picture) = 0;
    // The picture under a run-time sprite name and its version (which grows with every replacement), or
    // none.
    virtual std::shared_ptr<const Picture> SpritePicture(const std::string& name,
                                                         uint64_t& version) const = 0;
};

// Decodes with SDL_image inside the platform, so that the headless backend decodes the same way as the
// window; keeps the run-time sprites in memory.
class ImageService : public IImageService {
public:
    // Run-time sprites kept at once; past it, the oldest made goes (its icon then draws as a plain box).
    static constexpr size_t kMaxSprites = 256;

    std::optional<Picture> Decode(std::string_view bytes, int maxSide, std::string& error) const override;
    std::vector<uint8_t> EncodePng(const Picture& picture) const override;
    std::string MakeSprite(const std::string& key, Picture picture) override;
    std::shared_ptr<const Picture> SpritePicture(const std::string& name, uint64_t& version) const override;

    static bool IsRuntimeSpriteName(std::string_view name) { return !name.empty() && name.front() == '@'; }

private:
    struct Entry {
        std::shared_ptr<const Picture> picture;
        uint64_t version = 0;
    };
    std::map<std::string, Entry> m_sprites;
    uint64_t m_versions = 0;
};

}  // namespace platform
