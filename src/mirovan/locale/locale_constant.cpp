/*
 * Converts between language codes, their text names and a system's ISO 639 codes. CodeName and
 * FromName both use the name table by position, so the list given to PLATFORM_ENUM_NAMES must
 * follow the enumerator values, which run from 0 without gaps. FromSystemLanguage settles the
 * codes that differ, then relies on FromName.
 */
#include "mirovan/locale/locale_constant.h"

#include <cctype>

namespace Mirovan::Locale {

const std::map<LocaleCode, std::string>& LocaleConstant::LocaleStrings() {
    static const std::map<LocaleCode, std::string> names = {
        {LocaleCode::en, "English"},
        {LocaleCode::es, "español"},
        {LocaleCode::it, "italiano"},
        {LocaleCode::nl, "Nederlands"},
        {LocaleCode::de, "Deutsch"},
        {LocaleCode::ch, "\u4E2D\u6587"},
        {LocaleCode::jp, "\u65E5\u672C\u8A9E"},
        {LocaleCode::fr, "français"},
        {LocaleCode::ru, "\u0440\u0443\u0441\u0441\u043A\u0438\u0439"},
        {LocaleCode::pt, "português"},
        {LocaleCode::sv, "svenska"},
        {LocaleCode::ar, "\u0627\u0644\u0639\u0631\u0628\u064A\u0629"},
    };
    return names;
}

std::string LocaleConstant::CodeName(LocaleCode code) {
    const auto names = EnumNamesOf(code);
    // A negative value turns into a huge index here, so it gives an empty string just as 12 does.
    const auto i = static_cast<size_t>(code);
    return i < names.size() ? std::string(names[i]) : std::string();
}

std::optional<LocaleCode> LocaleConstant::FromName(std::string_view name) {
    const auto names = EnumNamesOf(LocaleCode{});
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<LocaleCode>(i);
    return std::nullopt;
}

std::optional<LocaleCode> LocaleConstant::FromSystemLanguage(std::string_view iso) {
    std::string code;
    // The whole text is compared later, so "ES" becomes "es" and is found, while "en-US" becomes
    // "en-us" and gives none.
    for (char c : iso) code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (code == "ja") return LocaleCode::jp;
    if (code == "zh") return LocaleCode::ch;
    // The game's own codes "ch" and "jp" are other languages in ISO 639 (Chamorro, none): not taken.
    if (code == "ch" || code == "jp") return std::nullopt;
    return FromName(code);
}

}  // namespace Mirovan::Locale
