/*
 * Turns a list of stamps into one line of text and back. EncodeDrawing rounds positions to whole
 * units, so a round trip can shift a stamp by up to half a unit on each axis. DecodeDrawing cuts
 * the text into entries and fields with NextField and stops at the first bad entry, so the caller
 * gets the complete list or none.
 */
#include "mirovan/kivo/object/drawable/kept_drawing.h"

#include <charconv>
#include <cmath>

#include "mirovan/helpers/rgba_ext.h"

namespace Mirovan::Kivo {

namespace {

// One whole number within the reach, the whole field and nothing else.
bool ReadCoordinate(std::string_view field, float& out) {
    int value = 0;
    const char* end = field.data() + field.size();
    // from_chars takes no leading space or plus sign, and ptr must reach the end: "-12" passes,
    // while "+5", "12a" and "1.5" fail.
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (field.empty() || ec != std::errc() || ptr != end || value < -kKeptStampReach ||
        value > kKeptStampReach)
        return false;
    out = static_cast<float>(value);
    return true;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Cuts the first field off rest and returns it: "3,4,FF" gives "3" and leaves "4,FF". Without a
// separator the whole rest is the field and rest becomes empty, which ends the loop in
// DecodeDrawing.
std::string_view NextField(std::string_view& rest, char separator) {
    const size_t at = rest.find(separator);
    const std::string_view field = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
    return field;
}

}  // namespace

std::string EncodeDrawing(const std::vector<KeptStamp>& stamps) {
    std::string text;
    text.reserve(stamps.size() * 20);
    for (const KeptStamp& stamp : stamps) {
        if (!text.empty()) text += ';';
        text += std::to_string(static_cast<int>(std::lround(stamp.m_pos.x)));
        text += ',';
        text += std::to_string(static_cast<int>(std::lround(stamp.m_pos.y)));
        text += ',';
        text += RgbaExt::RgbaToHex(RgbaExt::ToRgba32(stamp.m_color));
    }
    return text;
}

std::optional<std::vector<KeptStamp>> DecodeDrawing(std::string_view text, std::string& error) {
    std::vector<KeptStamp> stamps;
    size_t index = 0;
    while (!text.empty()) {
        ++index;
        std::string_view entry = NextField(text, ';');
        const std::string where = "stamp " + std::to_string(index) + ": ";
        const std::string_view x = NextField(entry, ',');
        const std::string_view y = NextField(entry, ',');
        const std::string_view colour = NextField(entry, ',');
        // Too few fields leave colour empty, and text after a third comma is still in entry.
        if (!entry.empty() || colour.empty()) {
            error = where + "expected x,y,RRGGBBAA";
            return std::nullopt;
        }
        KeptStamp stamp;
        if (!ReadCoordinate(x, stamp.m_pos.x) || !ReadCoordinate(y, stamp.m_pos.y)) {
            error = where + "the position is not two whole numbers within " + std::to_string(kKeptStampReach);
            return std::nullopt;
        }
        // The length is checked first, so a colour without alpha, such as FF0000, is refused
        // before any conversion.
        bool hex = colour.size() == 8;
        for (char c : colour) hex = hex && IsHexDigit(c);
        if (!hex || !RgbaExt::TryHexToRgba(colour, stamp.m_color)) {
            error = where + "the colour is not eight hexadecimal digits";
            return std::nullopt;
        }
        stamps.push_back(stamp);
    }
    return stamps;
}

}  // namespace Mirovan::Kivo
