// Colour conversions: float colours to float arrays, 32-bit colours to and from hexadecimal text.
// Stateless.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/math.h"

namespace Mirovan {

// A 32-bit colour: one byte per channel.
struct Rgba32 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr bool operator==(const Rgba32&) const = default;
};

struct RgbaExt {
    // A new array r, g, b, a.
    static std::array<float, 4> ToFloats(const platform::Rgba& color);
    // Overwrites the first N channels in the order r, g, b, a (entries past four are ignored).
    static void SetChannels(platform::Rgba& color, std::span<const float> channels);

    // Each channel clamped to 0..1, times 255, rounded.
    static Rgba32 ToRgba32(const platform::Rgba& color);
    static platform::Rgba ToRgba(Rgba32 color);

    // Eight upper-case hexadecimal digits, two per byte, r, g, b, a.
    static std::string RgbaToHex(Rgba32 color);
    // Every "0x" and "#" is removed; characters 0-1, 2-3, 4-5 are r, g, b and 6-7 alpha only when
    // exactly 8 characters are left (else alpha is 255). Each byte over 255.
    // Text too short or with a non-hexadecimal digit where a byte is read is logged at error level and
    // reads as opaque white.
    static platform::Rgba HexToRgba(std::string_view hex);
    // The same reading without the log line; false (and color unchanged) when the text is malformed.
    static bool TryHexToRgba(std::string_view hex, platform::Rgba& color);
    // The colour of hex with its alpha replaced (0..1), as hex text again.
    static std::string RgbaWithNewAlpha(std::string_view hex, float alpha);
};

}  // namespace Mirovan
