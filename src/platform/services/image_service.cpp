#include "platform/services/image_service.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// An SDL_RWops that appends whatever is written to a byte vector.
SDL_RWops* VectorWriter(std::vector<uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* ptr, size_t size, size_t num) -> size_t {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        const auto* p = static_cast<const uint8_t*>(ptr);
        v->insert(v->end(), p, p + size * num);
        return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

// The bytes a PNG's rows take once inflated: each row its filter byte and its pixels, every pass of an
// interlaced image on its own.
uint64_t PngImageDataBytes(uint64_t width, uint64_t height, uint64_t bitsPerPixel, bool interlaced) {
    const auto rows = [bitsPerPixel](uint64_t cols, uint64_t count) {
        return cols == 0 || count == 0 ? 0 : count * (1 + (cols * bitsPerPixel + 7) / 8);
    };
    if (!interlaced) return rows(width, height);
    // Adam7: where each pass starts and how far apart its pixels lie, across and down.
    static constexpr uint64_t kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                               {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    uint64_t total = 0;
    for (const auto& p : kPasses) {
        const uint64_t cols = width > p[0] ? (width - p[0] + p[2] - 1) / p[2] : 0;
        const uint64_t count = height > p[1] ? (height - p[1] + p[3] - 1) / p[3] : 0;
        total += rows(cols, count);
    }
    return total;
}

// Inflates a checked PNG's image data without keeping it, to see that it holds no more than the image's
// rows: the decoder inflates the rest too and only warns about it, so a small file could hide a great deal
// of work. Empty when it fits; broken data is left for the decoder to report.
std::string CheckPngInflatedSize(std::string_view b, const ImageHeader& h) {
    static constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    const int colourType = static_cast<uint8_t>(b[25]);
    const uint64_t bitsPerPixel = static_cast<uint64_t>(static_cast<uint8_t>(b[24])) *
                                  static_cast<uint64_t>(colourType < 7 ? kChannels[colourType] : 0);
    const uint64_t limit = PngImageDataBytes(static_cast<uint64_t>(h.width), static_cast<uint64_t>(h.height),
                                             bitsPerPixel, b[28] != 0);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    unsigned char scratch[16384];
    uint64_t total = 0;
    bool over = false, done = false;
    // The chunk list was walked by CheckImage: every chunk lies inside the file, up to IEND.
    for (size_t at = 8; !over && !done && at + 12 <= b.size();) {
        const uint32_t length = ReadBigEndian32(b, at);
        const std::string_view type = b.substr(at + 4, 4);
        if (type == "IEND") break;
        if (type == "IDAT") {
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(b.data() + at + 8));
            z.avail_in = length;
            while (z.avail_in > 0 && !over && !done) {
                z.next_out = scratch;
                z.avail_out = sizeof scratch;
                const int rc = inflate(&z, Z_NO_FLUSH);
                total += sizeof scratch - z.avail_out;
                over = total > limit;
                done = rc != Z_OK;
            }
        }
        at += 12 + static_cast<size_t>(length);
    }
    inflateEnd(&z);
    if (!over) return {};
    return "cannot decode: PNG image data inflates to more than the " + std::to_string(limit) + " bytes a " +
           std::to_string(h.width) + "x" + std::to_string(h.height) + " image holds";
}

}  // namespace

std::optional<Picture> DecodePicture(std::string_view bytes, int maxSide, std::string& error) {
    const auto header = CheckImage(bytes, maxSide, error);
    if (!header) return std::nullopt;
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "file too large";
        return std::nullopt;
    }
    if (header->format == ImageFormat::Png) {
        error = CheckPngInflatedSize(bytes, *header);
        if (!error.empty()) return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SDL_Surface* loaded = header->format == ImageFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) {
        error = std::string("cannot decode: ") + IMG_GetError();
        return std::nullopt;
    }
    // The decoder's size must agree with the header that was checked.
    if (loaded->w != header->width || loaded->h != header->height) {
        SDL_FreeSurface(loaded);
        error = "decoded size differs from the header";
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    picture.rgba.resize(row * static_cast<size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(picture.rgba.data() + row * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y, row);
    SDL_FreeSurface(rgba);
    return picture;
}

std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height, int stride) {
    std::vector<uint8_t> out;
    if (!rgba || width <= 0 || height <= 0 || stride < width * 4) return out;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, stride,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return out;
    SDL_RWops* rw = VectorWriter(out);
    // IMG_SavePNG_RW closes the stream when asked to (freeclose = 1).
    if (!rw || IMG_SavePNG_RW(s, rw, 1) != 0) out.clear();
    SDL_FreeSurface(s);
    return out;
}

std::optional<Picture> ImageService::Decode(std::string_view bytes, int maxSide, std::string& error) const {
    return DecodePicture(bytes, maxSide, error);
}

std::vector<uint8_t> ImageService::EncodePng(const Picture& picture) const {
    if (picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4)
        return {};
    return platform::EncodePng(picture.rgba.data(), picture.width, picture.height, picture.width * 4);
}

std::string ImageService::MakeSprite(const std::string& key, Picture picture) {
    const std::string name = "@" + key;
    if (!m_sprites.contains(name) && m_sprites.size() >= kMaxSprites) {
        auto oldest = m_sprites.begin();
        for (auto it = m_sprites.begin(); it != m_sprites.end(); ++it)
            if (it->second.version < oldest->second.version) oldest = it;
        m_sprites.erase(oldest);
    }
    m_sprites[name] = Entry{std::make_shared<const Picture>(std::move(picture)), ++m_versions};
    return name;
}

std::shared_ptr<const Picture> ImageService::SpritePicture(const std::string& name, uint64_t& version) const {
    const auto it = m_sprites.find(name);
    if (it == m_sprites.end()) return nullptr;
    version = it->second.version;
    return it->second.picture;
}

}  // namespace platform
