/*
 * Turns logical-order UTF-8 text into display order, with Arabic letters in their joined forms.
 * Shape decodes the text, cuts it at line feeds, gives each piece to ShapeLine and encodes the
 * joined result. The FriBidi calls depend on their order, since each works on arrays filled by
 * earlier ones.
 */
#include "platform/sdl/fribidi_shaper.h"

#include <fribidi.h>

#include <vector>

#include "platform/base/utf8.h"

namespace platform::sdl {

namespace {

// One paragraph: no line feeds inside.
std::u32string ShapeLine(const std::u32string& logical) {
    const auto len = static_cast<FriBidiStrIndex>(logical.size());
    if (len == 0) return {};
    std::vector<FriBidiChar> str(logical.begin(), logical.end());
    std::vector<FriBidiCharType> types(str.size());
    std::vector<FriBidiBracketType> brackets(str.size());
    std::vector<FriBidiLevel> levels(str.size());
    std::vector<FriBidiArabicProp> joining(str.size());

    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    // ON leaves the direction to the text; the levels call writes the resolved one back into base
    // for the reordering.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()))
        return logical;
    fribidi_get_joining_types(str.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    // Shaping precedes reordering because joining and levels are indexed by logical position, and
    // the reorder moves str into visual order.
    fribidi_shape(flags, levels.data(), len, joining.data(), str.data());
    if (!fribidi_reorder_line(flags, types.data(), len, 0, base, levels.data(), str.data(), nullptr))
        return logical;

    std::u32string out;
    out.reserve(str.size());
    // A ligature leaves a zero-width filler where its second letter was; it has nothing to draw.
    for (FriBidiChar c : str)
        if (c != 0xFEFF) out.push_back(static_cast<char32_t>(c));
    return out;
}

}  // namespace

std::string FribidiShaper::Shape(const std::string& logicalUtf8) const {
    const std::u32string text = DecodeUtf8(logicalUtf8);
    std::u32string out;
    size_t start = 0;
    while (start <= text.size()) {
        // With no line feed left, min turns npos into the text's end. "a\nb" yields pieces at 0
        // and 2, then start is 4 and the loop ends.
        const size_t nl = std::min(text.find(U'\n', start), text.size());
        out += ShapeLine(text.substr(start, nl - start));
        if (nl < text.size()) out.push_back(U'\n');
        start = nl + 1;
    }
    return EncodeUtf8(out);
}

}  // namespace platform::sdl
