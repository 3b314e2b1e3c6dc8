// The system's preferred languages as SDL reports them (from the desktop's or the phone's settings).
#pragma once

#include <string>
#include <vector>

#include "platform/services/services.h"

namespace platform::sdl {

class SdlSystemLocale : public ISystemLocale {
public:
    // Lower-case language codes without region, most preferred first, each once; "C" and "POSIX" say none.
    std::vector<std::string> PreferredLanguages() const override;
};

}  // namespace platform::sdl
