// Test support: two frames of the same size set side by side, pixel by pixel. For test programs that link
// the SDL backend.
#pragma once

#include <SDL.h>

#include <cstring>

namespace testing_support {

// How many pixels of two same-sized 32-bit surfaces differ in any byte.
inline int DifferingPixels(const SDL_Surface* a, const SDL_Surface* b) {
    int differ = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch + x * 4,
                            static_cast<const Uint8*>(b->pixels) + y * b->pitch + x * 4, 4) != 0)
                ++differ;
    return differ;
}

}  // namespace testing_support
