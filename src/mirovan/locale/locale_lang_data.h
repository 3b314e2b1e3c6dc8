// One language a localization manager loads: configuration of the system template.
#pragma once

#include "mirovan/locale/locale_constant.h"

namespace Mirovan::Locale {

struct LocaleLangData {
    LocaleCode m_code = LocaleCode::en;

    template <class V>
    void Fields(V& f) {
        f("m_code", m_code);
    }
};

}  // namespace Mirovan::Locale
