// The one place where the platform's screen space (pixels, origin bottom-left, y up) meets SDL's (origin
// top-left, y down). Drawing and input both convert through these two functions.
#pragma once

#include "platform/base/math.h"

namespace platform::sdl {

struct SdlPoint {
    float x = 0.f;
    float y = 0.f;
};

inline SdlPoint ToSdl(Vec2 screen, float screenHeight) {
    return {screen.x, screenHeight - screen.y};
}
inline Vec2 FromSdl(float x, float y, float screenHeight) {
    return {x, screenHeight - y};
}

}  // namespace platform::sdl
