/*
 * Decides by language code whether a text goes through the platform's shaper. ForDisplay is the
 * gate: an "en" text comes back unchanged, an "ar" text goes to ShapeForDisplay, which needs a
 * shaper service to change anything.
 */
#include "mirovan/locale/locale_shaping.h"

#include "mirovan/generics/string_ext.h"
#include "platform/services/services.h"

namespace Mirovan::Locale {

bool ShapesText(const std::string& lang) {
    return StringExt::IsEqual(lang, "ar");
}

bool ReadsRightToLeft(const std::string& lang) {
    return ShapesText(lang);
}

std::string ShapeForDisplay(const std::string& text) {
    const platform::ITextShaper* shaper = platform::Services::Get().textShaper;
    return shaper ? shaper->Shape(text) : text;
}

std::string ForDisplay(const std::string& text, const std::string& lang) {
    return ShapesText(lang) ? ShapeForDisplay(text) : text;
}

}  // namespace Mirovan::Locale
