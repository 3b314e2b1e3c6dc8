// The link check on arbitrary bytes. What it accepts must be safe to hand to a shell script as one
// argument: an http or https URL of printable ASCII with no quoting or expanding characters, within the
// length cap, and already in its normal form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdl/link_opener.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto link = platform::sdl::NormaliseLinkUrl(text, why);
    if (!link) {
        if (why.empty()) __builtin_trap();
        return 0;
    }
    if (link->empty() || link->size() > platform::sdl::kMaxLinkUrlLength) __builtin_trap();
    if (link->front() == '-') __builtin_trap();
    std::string scheme = link->substr(0, link->find("://"));
    for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (scheme != "http" && scheme != "https") __builtin_trap();
    for (unsigned char c : *link)
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\'' || c == '`' || c == '$' || c == '\\')
            __builtin_trap();
    std::string again;
    const auto twice = platform::sdl::NormaliseLinkUrl(*link, again);
    if (!twice || *twice != *link) __builtin_trap();
    return 0;
}
