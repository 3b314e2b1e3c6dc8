// Where Arabic is shaped: after the look-up, before display, and only when the language is Arabic.
#pragma once

#include <string>

namespace Mirovan::Locale {

// Whether texts of this language pass through the platform's shaper ("ar", in any case).
bool ShapesText(const std::string& lang);
// Whether the language reads from right to left (Arabic); its texts are the only ones shaped.
bool ReadsRightToLeft(const std::string& lang);
// The text in display form through the platform's shaper, or unchanged when there is none.
std::string ShapeForDisplay(const std::string& text);
// The text as a label of that language shows it.
std::string ForDisplay(const std::string& text, const std::string& lang);

}  // namespace Mirovan::Locale
