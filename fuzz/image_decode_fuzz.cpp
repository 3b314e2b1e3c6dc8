// Feeds arbitrary bytes to the image header check and decoder used for pictures from outside the game:
// they must refuse or decode, never crash, and never hand out a surface over the size cap.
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
    constexpr int kMaxSide = 512;
    if (SDL_Surface* s = platform::sdl::DecodeImage(bytes, kMaxSide, error)) {
        if (s->w > kMaxSide || s->h > kMaxSide) std::abort();
        SDL_FreeSurface(s);
    }
    return 0;
}
