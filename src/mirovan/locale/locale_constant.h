// The twelve languages the game knows, their display names (each in its own language and script) and the
// text shown for an id that cannot be resolved. A language's code as text is its enumerator's name.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/enum_names.h"

namespace Mirovan::Locale {

enum class LocaleCode : int32_t {
    en = 0,
    es = 1,
    it = 2,
    nl = 3,
    de = 4,
    ch = 5,
    jp = 6,
    fr = 7,
    ru = 8,
    pt = 9,
    sv = 10,
    ar = 11
};
PLATFORM_ENUM_NAMES(LocaleCode, "en", "es", "it", "nl", "de", "ch", "jp", "fr", "ru", "pt", "sv", "ar")

constexpr int kLocaleCount = 12;

struct LocaleConstant {
    static constexpr const char* NotFoundLocaleText = "??";

    // Display names by code, built once.
    static const std::map<LocaleCode, std::string>& LocaleStrings();
    // "en", "es", ... "ar".
    static std::string CodeName(LocaleCode code);
    // The code whose name is exactly this text (case matters: the tables are keyed by the exact code).
    static std::optional<LocaleCode> FromName(std::string_view name);
    // The code of a system language given as an ISO 639 code ("ja" is "jp", "zh" is "ch"); none for a
    // language the game does not have.
    static std::optional<LocaleCode> FromSystemLanguage(std::string_view iso);
};

}  // namespace Mirovan::Locale
