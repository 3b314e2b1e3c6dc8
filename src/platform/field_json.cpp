/*
 * Names JSON types for messages and turns hex colour text into float channels.
 */
#include "platform/field_json.h"

#include <cctype>

namespace platform {

std::string JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

bool ReadRgbaText(const std::string& text, Rgba& out) {
    std::string hex = text;
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    // Counted without the '#': three channels, or four with alpha. Failing here or below leaves
    // out untouched.
    if (hex.size() != 6 && hex.size() != 8) return false;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    // The digit check above must come first, since stoi throws on text that is no number.
    auto byte = [&](size_t i) {
        return static_cast<float>(std::stoi(hex.substr(i, 2), nullptr, 16)) / 255.f;
    };
    // "#FF8000" gives 1, 128/255 (about 0.502), 0 and an alpha of 1.
    out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.f};
    return true;
}

}  // namespace platform
