// Vectors and colours to and from float arrays (the form tween records keep them in). Stateless.
#pragma once

#include <array>
#include <span>

#include "mirovan/generics/math_extensions.h"
#include "platform/base/math.h"

namespace Mirovan {

struct Vec2Ext {
    // A new array x, y.
    static constexpr std::array<float, 2> ToFloats(platform::Vec2 v) { return {v.x, v.y}; }
    // Component-wise clamp between min and max.
    static constexpr platform::Vec2 ClampVec2(platform::Vec2 v, platform::Vec2 min, platform::Vec2 max) {
        return {MathExtensions::Clamp(v.x, min.x, max.x), MathExtensions::Clamp(v.y, min.y, max.y)};
    }
};

struct FloatExt {
    // Entries 0, 1 as x, y; a missing entry reads as 0.
    static constexpr platform::Vec2 ToVec2(std::span<const float> f) {
        return {f.size() > 0 ? f[0] : 0.f, f.size() > 1 ? f[1] : 0.f};
    }
    // Entries 0..3 as r, g, b, a; a missing entry reads as 1.
    static constexpr platform::Rgba ToRgba(std::span<const float> f) {
        return {f.size() > 0 ? f[0] : 1.f, f.size() > 1 ? f[1] : 1.f, f.size() > 2 ? f[2] : 1.f,
                f.size() > 3 ? f[3] : 1.f};
    }
};

}  // namespace Mirovan
