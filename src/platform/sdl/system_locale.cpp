/*
 * Asks SDL for the preferred locales and reduces them to bare language codes, in SDL's order.
 */
#include "platform/sdl/system_locale.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace platform::sdl {

std::vector<std::string> SdlSystemLocale::PreferredLanguages() const {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string code;
        for (const char* c = l->language; *c && std::isalpha(static_cast<unsigned char>(*c)); ++c)
            code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
        // Letters were copied up to the first other character, so "pt_BR" arrives here as "pt";
        // "C" is too short and is skipped.
        if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") continue;
        if (std::find(out.begin(), out.end(), code) == out.end()) out.push_back(code);
    }
    SDL_free(locales);
    return out;
}

}  // namespace platform::sdl
