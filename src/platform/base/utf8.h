// UTF-8 to code points and back, for text layout, shaping, case folding and JSON strings. Malformed input
// (bad bytes, overlong forms, surrogates, values past U+10FFFF) decodes to U+FFFD, one per bad byte, so
// nothing is dropped silently; a surrogate or a value past U+10FFFF is encoded as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace platform
