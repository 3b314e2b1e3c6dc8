/*
 * Converts colours between float channels, bytes and hexadecimal text. Text is read by stripping
 * prefixes, checking the length and parsing byte by byte into an Rgba32, which is then turned into
 * floats. HexToRgba and RgbaWithNewAlpha both go through TryHexToRgba, so the accepted forms are
 * decided in one place.
 */
#include "mirovan/helpers/rgba_ext.h"

#include <algorithm>
#include <cmath>

#include "platform/services/log.h"

namespace Mirovan {

namespace {

uint8_t ToByte(float channel) {
    // NaN reads as 0 rather than reaching an out-of-range conversion.
    const float c = std::isnan(channel) ? 0.f : std::clamp(channel, 0.f, 1.f);
    // lround takes halves away from zero: 0.5 gives 127.5 and so 128.
    return static_cast<uint8_t>(std::lround(c * 255.f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller makes sure that at + 1 lies inside the text. out is written only when both digits are
// valid: "7F" gives 7 * 16 + 15 = 127.
bool ReadByte(const std::string& text, size_t at, uint8_t& out) {
    const int hi = HexDigit(text[at]);
    const int lo = HexDigit(text[at + 1]);
    if (hi < 0 || lo < 0) return false;
    out = static_cast<uint8_t>(hi * 16 + lo);
    return true;
}

std::string StripPrefixes(std::string_view hex) {
    std::string text(hex);
    for (const std::string_view token : {std::string_view("0x"), std::string_view("#")}) {
        for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
            text.erase(at, token.size());
    }
    return text;
}

}  // namespace

std::array<float, 4> RgbaExt::ToFloats(const platform::Rgba& color) {
    return {color.r, color.g, color.b, color.a};
}

void RgbaExt::SetChannels(platform::Rgba& color, std::span<const float> channels) {
    float* const targets[] = {&color.r, &color.g, &color.b, &color.a};
    const size_t n = std::min<size_t>(channels.size(), 4);
    for (size_t i = 0; i < n; ++i) *targets[i] = channels[i];
}

Rgba32 RgbaExt::ToRgba32(const platform::Rgba& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

platform::Rgba RgbaExt::ToRgba(Rgba32 color) {
    return {color.r / 255.f, color.g / 255.f, color.b / 255.f, color.a / 255.f};
}

std::string RgbaExt::RgbaToHex(Rgba32 color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const uint8_t byte : {color.r, color.g, color.b, color.a}) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

bool RgbaExt::TryHexToRgba(std::string_view hex, platform::Rgba& color) {
    const std::string text = StripPrefixes(hex);
    // Keeps the three reads below within the text. Any length but 8 leaves c.a at its default of
    // 255.
    if (text.size() < 6) return false;
    Rgba32 c;
    if (!ReadByte(text, 0, c.r) || !ReadByte(text, 2, c.g) || !ReadByte(text, 4, c.b)) return false;
    if (text.size() == 8 && !ReadByte(text, 6, c.a)) return false;
    // Written only after every byte has parsed, so a failure halfway leaves the caller's colour
    // whole; HexToRgba relies on this for its white.
    color = ToRgba(c);
    return true;
}

platform::Rgba RgbaExt::HexToRgba(std::string_view hex) {
    platform::Rgba color{1.f, 1.f, 1.f, 1.f};
    if (!TryHexToRgba(hex, color))
        platform::Log::Error("RgbaExt.HexToRgba: \"" + std::string(hex) +
                             "\" is not a colour (expected RRGGBB or RRGGBBAA in hexadecimal); using white");
    return color;
}

// "FF8000" with alpha 0.5 gives "FF800080". Malformed text is logged and gives white with the new
// alpha.
std::string RgbaExt::RgbaWithNewAlpha(std::string_view hex, float alpha) {
    platform::Rgba color = HexToRgba(hex);
    color.a = alpha;
    return RgbaToHex(ToRgba32(color));
}

}  // namespace Mirovan
