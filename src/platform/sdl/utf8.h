// UTF-8 to code points and back, for text layout and shaping. Malformed input (bad bytes, overlong forms,
// surrogates, values past U+10FFFF) decodes to U+FFFD, one per bad byte, so nothing is dropped silently.
#pragma once

#include <string>
#include <string_view>

namespace platform::sdl {

std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace platform::sdl
