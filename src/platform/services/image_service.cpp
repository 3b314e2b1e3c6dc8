#include "platform/services/image_service.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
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

}  // namespace

std::optional<Picture> DecodePicture(std::string_view bytes, int maxSide, std::string& error) {
    const auto header = CheckImage(bytes, maxSide, error);
    if (!header) return std::nullopt;
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "file too large";
        return std::nullopt;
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
