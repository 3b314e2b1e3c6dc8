#include "platform/sdl/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "platform/log.h"

namespace platform::sdl {

namespace {

uint32_t Be32(std::string_view b, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8) | static_cast<uint8_t>(b[at + 3]);
}

int Be16(std::string_view b, size_t at) {
    return (static_cast<uint8_t>(b[at]) << 8) | static_cast<uint8_t>(b[at + 1]);
}

std::optional<ImageHeader> ReadJpegHeader(std::string_view b) {
    // Walk the marker segments up to the first start-of-frame, which holds the size.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<uint8_t>(b[at]) != 0xFF) return std::nullopt;
        const uint8_t marker = static_cast<uint8_t>(b[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // Markers without a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const int length = Be16(b, at + 2);
        if (length < 2) return std::nullopt;
        const bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (at + 9 > b.size()) return std::nullopt;
            ImageHeader h{ImageFormat::Jpeg, Be16(b, at + 7), Be16(b, at + 5)};
            if (h.width <= 0 || h.height <= 0) return std::nullopt;
            return h;
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;
        at += 2 + static_cast<size_t>(length);
    }
    return std::nullopt;
}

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

std::optional<ImageHeader> ReadImageHeader(std::string_view b) {
    static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
    if (b.size() >= 24 && b.substr(0, 8) == std::string_view(kPng, 8) && b.substr(12, 4) == "IHDR") {
        const uint32_t w = Be32(b, 16), h = Be32(b, 20);
        if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
        return ImageHeader{ImageFormat::Png, static_cast<int>(w), static_cast<int>(h)};
    }
    if (b.size() >= 4 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xD8 &&
        static_cast<uint8_t>(b[2]) == 0xFF)
        return ReadJpegHeader(b);
    return std::nullopt;
}

SDL_Surface* DecodeImage(std::string_view bytes, int maxSide, std::string& error) {
    const auto header = ReadImageHeader(bytes);
    if (!header) {
        error = "not a PNG or JPEG image";
        return nullptr;
    }
    if (header->width > maxSide || header->height > maxSide) {
        error = "image of " + std::to_string(header->width) + "x" + std::to_string(header->height) +
                " is larger than " + std::to_string(maxSide) + " per side";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* loaded = header->format == ImageFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) {
        error = std::string("cannot decode: ") + IMG_GetError();
        return nullptr;
    }
    // The decoder's size must agree with the header that was checked.
    if (loaded->w != header->width || loaded->h != header->height) {
        SDL_FreeSurface(loaded);
        error = "decoded size differs from the header";
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) error = SDL_GetError();
    return rgba;
}

std::vector<uint8_t> EncodePng(SDL_Surface* surface) {
    std::vector<uint8_t> out;
    if (!surface) return out;
    SDL_RWops* rw = VectorWriter(out);
    if (!rw) return out;
    // IMG_SavePNG_RW closes the stream when asked to (freeclose = 1).
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) out.clear();
    return out;
}

std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height, int stride) {
    if (!rgba || width <= 0 || height <= 0 || stride < width * 4) return {};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, stride,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    std::vector<uint8_t> out = EncodePng(s);
    SDL_FreeSurface(s);
    return out;
}

bool WritePng(SDL_Surface* surface, const std::string& path) {
    const std::vector<uint8_t> png = EncodePng(surface);
    if (png.empty()) {
        Log::Error("png: cannot encode the image for " + path + ": " + IMG_GetError());
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Log::Error("png: cannot open " + path + " for writing");
        return false;
    }
    const bool wrote = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !closed) {
        Log::Error("png: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace platform::sdl
