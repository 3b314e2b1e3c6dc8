// Feeds arbitrary bytes to the image checks and decoder used for pictures from outside the game and for
// sprites: they must refuse or decode, never crash, and never hand out a surface over the size cap.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sdl/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)platform::sdl::ReadImageHeader(bytes);
    std::string error;
    // The sprites' cap, on the bytes alone: a header let through must be within it.
    if (const auto h = platform::sdl::CheckImage(bytes, 4096, error))
        if (h->width > 4096 || h->height > 4096 || h->width <= 0 || h->height <= 0) std::abort();
    constexpr int kMaxSide = 512;
    const bool checked = platform::sdl::CheckImage(bytes, kMaxSide, error).has_value();
    if (SDL_Surface* s = platform::sdl::DecodeImage(bytes, kMaxSide, error)) {
        if (!checked || s->w > kMaxSide || s->h > kMaxSide) std::abort();
        SDL_FreeSurface(s);
    }
    return 0;
}
