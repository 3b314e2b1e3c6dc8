/*
 * Measures and draws UTF-8 text using chains of fallback fonts, where each character goes to the
 * first face of the chain that has it. The constructor fills the chains from a fonts file or a
 * built-in list. Text then passes through LayOutBlock, which cuts it into paragraphs, wraps them
 * into lines and lays out each line as runs of one face. MeasureText and RenderText both use that
 * layout, so their sizes agree. Opened fonts are cached per face and size and shared by all
 * methods, with failed opens remembered as null.
 */
#include "platform/sdl/font_set.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/base/utf8.h"
#include "platform/content/field_json.h"
#include "platform/services/bounded_file.h"
#include "platform/services/log.h"

namespace platform::sdl {

namespace {

// Which face has a glyph does not depend on the size, so one small font per face answers it.
constexpr int kProbeSize = 16;

// Decides where lines are trimmed and where tokens end in Wrap. These characters also stay with
// the current face in SplitRuns and are passed over by the glyph checks.
bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\u00A0' || cp == U'\u3000';
}

// Combining marks, joiners and variation selectors belong with the character before them.
bool IsMark(char32_t cp) {
    static constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05C7},  {0x0610, 0x061A}, {0x064B, 0x065F},
        {0x0670, 0x0670}, {0x06D6, 0x06ED}, {0x0E31, 0x0E31},  {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},
        {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200C, 0x200D},  {0x20D0, 0x20FF}, {0x3099, 0x309A},
        {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF}};
    for (auto [lo, hi] : kRanges)
        if (cp >= lo && cp <= hi) return true;
    return false;
}

// Ideographs and kana: a line may break before or after any of them.
bool IsCjk(char32_t cp) {
    // Hangul syllables (AC00 to D7AF) and full-width forms (FF00 to FFEF) count as well, so Wrap
    // may also break between any two of those.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

// The index is part of the key because one collection file holds several faces: "a.ttc#0" and
// "a.ttc#1" are cached apart.
std::string FaceKey(const FontFace& f) {
    return f.path + "#" + std::to_string(f.index);
}

std::u32string TrimRight(std::u32string s) {
    while (!s.empty() && IsSpace(s.back())) s.pop_back();
    return s;
}

std::u32string TrimLeft(const std::u32string& s) {
    size_t i = 0;
    while (i < s.size() && IsSpace(s[i])) ++i;
    return s.substr(i);
}

// Hebrew and Arabic letters, in their logical and their presentation forms.
bool IsRightToLeftLetter(char32_t cp) {
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
}

bool IsLetterOfOtherScripts(char32_t cp) {
    // Digits, ASCII punctuation and everything from 2000 to 2BFF fall outside this test and the
    // right-to-left one, so they do not decide a paragraph's direction.
    return (cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z') ||
           (cp >= 0xC0 && !IsRightToLeftLetter(cp) && !IsSpace(cp) && !IsMark(cp) &&
            !(cp >= 0x2000 && cp <= 0x2BFF));
}

// A shaped right-to-left paragraph arrives in visual order: its logical start, the first strong letter, is
// the rightmost one.
bool IsVisualRightToLeft(const std::u32string& paragraph) {
    // Scans from the right end and lets the first letter decide. Hebrew letters with "12." to
    // their right still answer true, as digits and the full stop are passed over. With no letter
    // at all the answer is false and Wrap fills from the left.
    for (auto it = paragraph.rbegin(); it != paragraph.rend(); ++it) {
        if (IsRightToLeftLetter(*it)) return true;
        if (IsLetterOfOtherScripts(*it)) return false;
    }
    return false;
}

// Adds the coverage of one white text surface to another (both ARGB8888 white): only alpha differs.
void CompositeAlpha(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    for (int y = 0; y < src->h; ++y) {
        const int ty = dy + y;
        // Rows and columns that fall outside the target are dropped, so a run may stick out of the
        // block on any side without writing past its pixels.
        if (ty < 0 || ty >= dst->h) continue;
        // Rows are found through the pitch, in bytes, because a surface may pad its rows beyond
        // width times four.
        const auto* srow =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        auto* drow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            const Uint32 sa = srow[x] >> 24;
            if (sa == 0) continue;
            const Uint32 da = drow[tx] >> 24;
            // The usual "over" blend for alpha, with 127 added to round to nearest. Source 128
            // over target 128 gives 128 + (128 * 127 + 127) / 255 = 128 + 64 = 192. The result
            // cannot pass 255.
            const Uint32 a = sa + (da * (255 - sa) + 127) / 255;
            drow[tx] = (a << 24) | 0x00FFFFFFu;
        }
    }
}

// Ranges of character numbers, [[first, last], ...]; false (nothing kept) when the value is not that.
bool ReadRanges(const nlohmann::json& value, std::vector<std::pair<char32_t, char32_t>>& out) {
    std::vector<std::pair<char32_t, char32_t>> ranges;
    if (!value.is_array()) return false;
    for (const auto& range : value) {
        // The unsigned test turns away negative and fractional numbers.
        if (!range.is_array() || range.size() != 2 || !range[0].is_number_unsigned() ||
            !range[1].is_number_unsigned())
            return false;
        const auto first = range[0].get<uint64_t>(), last = range[1].get<uint64_t>();
        // Both ends belong to the range, so first may equal last. 10FFFF is the highest Unicode
        // code point.
        if (first > last || last > 0x10FFFF) return false;
        ranges.emplace_back(static_cast<char32_t>(first), static_cast<char32_t>(last));
    }
    // Assigned only after every entry has passed, so a bad range anywhere leaves the caller's list
    // as it was.
    out = std::move(ranges);
    return true;
}

}  // namespace

std::vector<FontFace> BuiltInFontChain() {
    // DejaVu draws Arabic below its own line, where it is cut off: the Arabic fonts draw it, first the one
    // made for the shaper's joined forms.
    const std::vector<std::pair<char32_t, char32_t>> arabic = {
        {0x0600, 0x06FF}, {0x0750, 0x077F}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}};
    // The order is the priority. An Arabic letter such as U+0628 skips the first face through its
    // exceptions and goes to the first later face that has it. Files are not checked here; the
    // constructor drops those that do not exist.
    return {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, arabic},
            {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0, {}},
            {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0, {}},
            {"/usr/share/fonts/truetype/fonts-arabeyes/ae_Arab.ttf", 0, {}},
            {"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf", 0, {}}};
}

FontSet::FontSet(const std::string& contentRoot) : m_root(contentRoot) {
    const std::string path = contentRoot + "/fonts.json";
    bool read = false;
    std::error_code ec;
    // The overload with an error code does not throw when the path cannot be examined.
    if (!std::filesystem::exists(std::filesystem::status(path, ec))) {
        Log::Warning("fonts: no " + path + ", using the built-in font list");
    } else {
        // Capped, and a FIFO or device under the name is refused without waiting on it.
        std::string error;
        if (const auto text = ReadBoundedFile(path, kMaxFontsFileBytes, error))
            read = ReadFontsFile(*text, path);
        else
            Log::Error("fonts: " + path + ": " + error + "; using the built-in font list");
    }
    if (!read) {
        // Reached when the fonts file is missing, unreadable or of the wrong shape. If none of the
        // built-in files exist either, the chains stay empty and Chain answers its empty list.
        std::map<std::string, std::vector<FontFace>> chains;
        for (FontFace& f : BuiltInFontChain())
            if (std::filesystem::exists(f.path)) chains["sans"].push_back(std::move(f));
        SetChains(std::move(chains), "sans");
    }
}

// Null entries stand for faces that failed to open. The set must be destroyed before TTF_Quit, as
// fonts cannot be closed after it.
FontSet::~FontSet() {
    for (auto& [key, font] : m_fonts)
        if (font) TTF_CloseFont(font);
}

// The font cache can stay as it is: its keys are file, face and size, not chain names. References
// handed out by Chain earlier are no longer valid after this.
void FontSet::SetChains(std::map<std::string, std::vector<FontFace>> chains, std::string defaultName) {
    m_chains = std::move(chains);
    m_default = std::move(defaultName);
}

// Answers false, with the chains untouched, when the text lacks the expected shape; the
// constructor then falls back to the built-in list. Single bad entries are logged and skipped.
bool FontSet::ReadFontsFile(const std::string& text, const std::string& label) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("fonts") || !doc["fonts"].is_object() ||
        doc["fonts"].empty()) {
        Log::Error("fonts: " + label + ": expected {\"default\": name, \"fonts\": {name: [files]}}");
        return false;
    }
    std::map<std::string, std::vector<FontFace>> chains;
    for (const auto& [name, list] : doc["fonts"].items()) {
        if (!list.is_array()) {
            Log::Error("fonts: " + label + ": font \"" + name + "\": expected a list of files");
            continue;
        }
        // Makes the entry before any file is looked at, so a font whose files are all missing
        // keeps its name with an empty chain.
        std::vector<FontFace>& chain = chains[name];
        // The order of the list is kept and becomes the fallback order.
        for (const auto& entry : list) {
            FontFace face;
            if (entry.is_string()) {
                face.path = entry.get<std::string>();
            } else if (entry.is_object() && entry.contains("file") && entry["file"].is_string()) {
                face.path = entry["file"].get<std::string>();
                if (entry.contains("index")) {
                    const auto& index = entry["index"];
                    if (index.is_number_integer() && index.get<int64_t>() >= 0 &&
                        index.get<int64_t>() <= kMaxFaceIndex)
                        face.index = index.get<int>();
                    else
                        Log::Error("fonts: " + label + ": font \"" + name + "\": \"index\" " +
                                   platform::Clip(index.dump()) + " is not a face number (0 to " +
                                   std::to_string(kMaxFaceIndex) + "); using face 0 of " + face.path);
                }
                // A failed read leaves the exceptions empty, which is why the face then serves
                // every character it has.
                if (entry.contains("except") && !ReadRanges(entry["except"], face.except))
                    Log::Error("fonts: " + label + ": font \"" + name +
                               "\": \"except\" is a list of [first, last] character numbers; the face is "
                               "used for every character it has");
            } else {
                Log::Error("fonts: " + label + ": font \"" + name +
                           "\": an entry is a path or {\"file\", \"index\"}");
                continue;
            }
            // Relative paths count from the content root: "fonts/a.ttf" becomes root +
            // "/fonts/a.ttf".
            if (!face.path.empty() && face.path.front() != '/') face.path = m_root + "/" + face.path;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(face.path, ec)) {
                Log::Warning("fonts: " + label + ": font \"" + name + "\": no file " + face.path);
                continue;
            }
            chain.push_back(std::move(face));
        }
    }
    std::string def = chains.begin()->first;
    if (doc.contains("default")) {
        if (doc["default"].is_string() && chains.count(doc["default"].get<std::string>()))
            def = doc["default"].get<std::string>();
        else
            Log::Error("fonts: " + label + ": \"default\" names no font of the file");
    }
    SetChains(std::move(chains), def);
    return true;
}

// An empty name means the default font, and an unknown name falls back to it too. With no default
// chain either, the answer is an empty list, so callers must cope with an empty chain.
const std::vector<FontFace>& FontSet::Chain(const std::string& name) const {
    if (auto it = m_chains.find(name.empty() ? m_default : name); it != m_chains.end()) return it->second;
    if (auto it = m_chains.find(m_default); it != m_chains.end()) return it->second;
    return m_none;
}

// Opens a face at a size once and answers from the cache afterwards. The font belongs to this set
// and callers must not close it. Null means it could not be opened, and that is cached as well, so
// the file is not tried again at that size.
TTF_Font* FontSet::Font(const FontFace& face, int pixelSize) {
    const auto key = std::make_pair(FaceKey(face), pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (!font) {
        // Report a face once, not once per size.
        bool reported = false;
        // A null entry for the same face at another size shows that the failure has been logged
        // before.
        for (auto& [k, f] : m_fonts)
            if (k.first == key.first && !f) reported = true;
        if (!reported) Log::Error("fonts: cannot open " + key.first + ": " + TTF_GetError());
    } else {
        // The text reaching here is already in display order (shaped text included): keep it left to right.
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    }
    // Stored after the scan above: a null entered earlier would look like a previous report and
    // silence the first message.
    m_fonts[key] = font;
    return font;
}

// Splits a line into stretches drawn by one face each. With Latin in face 0 and ideographs in face
// 2, an "a", an ideograph and a "b" become three runs with faces 0, 2, 0. Run::face is an index
// into the chain of this fontName, so callers must look it up in the same chain.
std::vector<FontSet::Run> FontSet::SplitRuns(const std::u32string& line, const std::string& fontName) {
    std::vector<Run> runs;
    const std::vector<FontFace>& chain = Chain(fontName);
    if (chain.empty()) return runs;
    auto provides = [&](int face, char32_t cp) {
        // Exceptions are tested first, so an excepted character does not cause the face to be
        // opened. A face that fails to open at the probe size provides nothing and is passed over.
        if (chain[face].Excepts(cp)) return false;
        TTF_Font* f = Font(chain[face], kProbeSize);
        return f && TTF_GlyphIsProvided32(f, cp) != 0;
    };
    int current = -1;
    for (char32_t cp : line) {
        int face = -1;
        // A space stays in the current run even if the face lacks it, which avoids splitting a run
        // at every blank. A mark stays only if the face has it; otherwise it is searched for like
        // any other character.
        if (current >= 0 && (IsSpace(cp) || (IsMark(cp) && provides(current, cp)))) face = current;
        for (int i = 0; face < 0 && i < static_cast<int>(chain.size()); ++i)
            if (provides(i, cp)) face = i;
        // No face has it: the current face draws its missing-glyph box.
        if (face < 0) face = current >= 0 ? current : 0;
        if (face != current) {
            runs.push_back({face, {}});
            current = face;
        }
        AppendUtf8(runs.back().utf8, cp);
    }
    return runs;
}

// Lists the characters whose glyph reaches outside the line of the face that draws them, each
// once, in order of first appearance. Characters that face does not have are left to
// MissingGlyphs.
std::vector<char32_t> FontSet::CutGlyphs(const std::string& utf8, const std::string& fontName,
                                         int pixelSize) {
    std::vector<char32_t> cut;
    const std::vector<FontFace>& chain = Chain(fontName);
    if (chain.empty() || pixelSize <= 0) return cut;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    for (const Run& run : SplitRuns(DecodeUtf8(utf8), fontName)) {
        TTF_Font* font = Font(chain[run.face], pixelSize);
        if (!font) continue;
        for (char32_t cp : DecodeUtf8(run.utf8)) {
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            if (cp < 0x20 || IsSpace(cp) || TTF_GlyphIsProvided32(font, cp) == 0 ||
                TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) != 0)
                continue;
            // Metrics count upwards from the baseline, so the descent is negative. With a descent
            // of -4, a glyph reaching down to -6 is reported.
            const bool outside = minY < TTF_FontDescent(font) || maxY > TTF_FontAscent(font);
            if (outside && std::find(cut.begin(), cut.end(), cp) == cut.end()) cut.push_back(cp);
        }
    }
    return cut;
}

// Lists the characters that no face of the chain has, each once. With an empty chain, that is
// every visible character of the text.
std::vector<char32_t> FontSet::MissingGlyphs(const std::string& utf8, const std::string& fontName) {
    std::vector<char32_t> missing;
    const std::vector<FontFace>& chain = Chain(fontName);
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp < 0x20 || cp == 0x7F || IsSpace(cp)) continue;
        bool found = false;
        for (const FontFace& face : chain) {
            TTF_Font* f = face.Excepts(cp) ? nullptr : Font(face, kProbeSize);
            if (f && TTF_GlyphIsProvided32(f, cp) != 0) {
                found = true;
                break;
            }
        }
        if (!found && std::find(missing.begin(), missing.end(), cp) == missing.end()) missing.push_back(cp);
    }
    return missing;
}

// Places the runs of one line side by side and works out the line's ascent and height. Runs that
// cannot be opened or measured are left out and take no width.
FontSet::LaidLine FontSet::LayOut(const std::u32string& line, const std::string& fontName, int pixelSize) {
    LaidLine out;
    const std::vector<FontFace>& chain = Chain(fontName);
    int descent = 0;
    for (const Run& r : SplitRuns(line, fontName)) {
        TTF_Font* font = Font(chain[r.face], pixelSize);
        if (!font) continue;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, r.utf8.c_str(), &w, &h) != 0) continue;
        // The run starts where the previous one ended. Its own ascent is kept so that RenderText
        // can put all runs on one baseline.
        out.runs.push_back({font, r.utf8, out.width, w, TTF_FontAscent(font)});
        out.width += w;
        out.ascent = std::max(out.ascent, TTF_FontAscent(font));
        // The minimum is the deepest descent, since descents are negative.
        descent = std::min(descent, TTF_FontDescent(font));
        out.height = std::max(out.height, TTF_FontLineSkip(font));
    }
    if (out.runs.empty()) {
        // An empty line still takes the height of the first face that opens.
        for (const FontFace& f : chain)
            if (TTF_Font* font = Font(f, pixelSize)) {
                out.ascent = TTF_FontAscent(font);
                descent = TTF_FontDescent(font);
                out.height = TTF_FontLineSkip(font);
                break;
            }
    }
    // Mixed faces can need more than any single line skip. An ascent of 15 from one face and a
    // descent of -4 from another need 19 rows, even if both skips are 18.
    out.height = std::max(out.height, out.ascent - descent);
    return out;
}

// Measures the line as given: nothing is wrapped or trimmed, so trailing spaces count. Sizes below
// 1 are raised to 1 here, while the text methods treat them as nothing to draw.
int FontSet::MeasureLine(const std::u32string& line, const std::string& fontName, int pixelSize) {
    return LayOut(line, fontName, std::clamp(pixelSize, 1, kMaxPixelSize)).width;
}

// Breaks a paragraph greedily into lines no wider than wrapWidth where the tokens allow it. A
// token wider than that is not split but gets a line of its own and overhangs. A width of zero or
// less turns wrapping off.
std::vector<std::u32string> FontSet::Wrap(const std::u32string& paragraph, const std::string& fontName,
                                          int pixelSize, int wrapWidth) {
    if (wrapWidth <= 0) return {paragraph};
    // Tokens end after a space and around every CJK character.
    std::vector<std::u32string> tokens;
    std::u32string cur;
    for (char32_t cp : paragraph) {
        if (IsCjk(cp)) {
            if (!cur.empty()) tokens.push_back(std::move(cur));
            // A moved-from string has no guaranteed content, so it is cleared before it is used
            // again.
            cur.clear();
            tokens.push_back(std::u32string(1, cp));
            continue;
        }
        // Keeps a mark with a token that has just been closed, such as a variation selector after
        // an ideograph; otherwise a line could begin with the bare mark.
        if (!tokens.empty() && cur.empty() && IsMark(cp)) {
            tokens.back().push_back(cp);
            continue;
        }
        cur.push_back(cp);
        if (IsSpace(cp)) {
            tokens.push_back(std::move(cur));
            cur.clear();
        }
    }
    if (!cur.empty()) tokens.push_back(std::move(cur));

    std::vector<std::u32string> lines;
    std::u32string line;
    if (IsVisualRightToLeft(paragraph)) {
        // The first line is read at the right end: fill lines from there, keeping each in visual order.
        for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
            std::u32string candidate = *it + line;
            // The first half of the test accepts any token onto a blank line, however wide, so a
            // line is not pushed empty because of an overwide token. Outer spaces do not count
            // towards the width.
            if (!TrimLeft(line).empty() &&
                LayOut(TrimRight(TrimLeft(candidate)), fontName, pixelSize).width > wrapWidth) {
                lines.push_back(TrimRight(TrimLeft(line)));
                // For tokens "C ", "B ", "A" and room for two, A is taken first and B is put to
                // its left. C does not fit, so "B A" becomes the first line and "C" the second.
                line = TrimRight(*it);
            } else {
                line = std::move(candidate);
            }
        }
        lines.push_back(TrimRight(TrimLeft(line)));
        return lines;
    }
    for (const std::u32string& tok : tokens) {
        std::u32string candidate = line + tok;
        // Trailing spaces are not measured: "ab cd " still fits where "ab cd" just does. The space
        // stays in the line for the next token and is trimmed when the line ends.
        if (!TrimRight(line).empty() && LayOut(TrimRight(candidate), fontName, pixelSize).width > wrapWidth) {
            lines.push_back(TrimRight(line));
            line = TrimLeft(tok);
        } else {
            line = std::move(candidate);
        }
    }
    lines.push_back(TrimRight(line));
    return lines;
}

// Does the shared work of measuring and drawing. Empty text, a size of zero or less, or an empty
// chain gives a block with no lines and no size.
FontSet::LaidBlock FontSet::LayOutBlock(const std::string& utf8, const std::string& fontName, int pixelSize,
                                        int wrapWidth) {
    LaidBlock block;
    if (utf8.empty() || pixelSize <= 0) return block;
    if (Chain(fontName).empty()) {
        // Logged once per font set, as this may be called for every text on every frame.
        if (!m_reportedEmpty) Log::Error("fonts: no usable font file, text is not drawn");
        m_reportedEmpty = true;
        return block;
    }
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    // A limit inside a character moves back to that character's first byte, since following bytes
    // look like 10xxxxxx. If the limit falls on the third byte of a three-byte character, it moves
    // back two and the whole character is left out.
    size_t cut = std::min(utf8.size(), kMaxTextBytes);
    while (cut < utf8.size() && cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;

    // Paragraphs at line feeds; tabs draw as spaces and other control characters not at all.
    std::vector<std::u32string> paragraphs(1);
    for (char32_t cp : DecodeUtf8(std::string_view(utf8).substr(0, cut))) {
        // A line feed at the end opens one more, empty paragraph, which takes a line's height.
        // Carriage returns fall under the control characters and vanish, so CR LF breaks once.
        if (cp == U'\n') {
            paragraphs.emplace_back();
        } else if (cp == U'\t') {
            paragraphs.back().push_back(U' ');
        } else if (cp >= 0x20 && cp != 0x7F) {
            paragraphs.back().push_back(cp);
        }
    }
    for (const auto& p : paragraphs)
        for (const auto& l : Wrap(p, fontName, pixelSize, wrapWidth)) {
            block.lines.push_back(LayOut(l, fontName, pixelSize));
            // The block is as wide as its widest line, not as wrapWidth. RenderText aligns lines
            // within that width.
            block.width = std::max(block.width, block.lines.back().width);
            block.height += block.lines.back().height;
        }
    return block;
}

std::pair<int, int> FontSet::MeasureText(const std::string& utf8, const std::string& fontName, int pixelSize,
                                         int wrapWidth) {
    const LaidBlock block = LayOutBlock(utf8, fontName, pixelSize, wrapWidth);
    return {block.width, block.height};
}

// Draws the text in white on a transparent ARGB surface that the caller must free with
// SDL_FreeSurface. Null means there was nothing to draw, the block was too large or the surface
// could not be made. MeasureText has no size limit, so it can give a size for a text that yields
// null here.
SDL_Surface* FontSet::RenderText(const std::string& utf8, const std::string& fontName, int pixelSize,
                                 int wrapWidth, HAlign align) {
    const LaidBlock laid = LayOutBlock(utf8, fontName, pixelSize, wrapWidth);
    const std::vector<LaidLine>& lines = laid.lines;
    const int width = laid.width, height = laid.height;
    if (width <= 0 || height <= 0) return nullptr;
    if (width > kMaxBlockSide || height > kMaxBlockSide) {
        Log::Warning("fonts: a text of " + std::to_string(width) + "x" + std::to_string(height) +
                     " pixels is too large to draw: " + utf8.substr(0, 40));
        return nullptr;
    }

    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    // Transparent white, so that filtering at glyph edges never darkens the colour.
    SDL_FillRect(block, nullptr, 0x00FFFFFFu);
    const SDL_Color white{255, 255, 255, 255};
    int top = 0;
    for (const LaidLine& line : lines) {
        // In a block 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre and right.
        const int x0 = align == HAlign::Left     ? 0
                       : align == HAlign::Center ? (width - line.width) / 2
                                                 : width - line.width;
        for (const LaidRun& run : line.runs) {
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), white);
            // A run that fails to render leaves a gap; the others keep their places, since
            // positions come from the layout.
            if (!glyphs) continue;
            SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? glyphs
                                    : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                SDL_LockSurface(argb);
                // Lowers smaller runs to the common baseline: with a line ascent of 19 and a run
                // ascent of 15, the run is drawn 4 rows further down.
                CompositeAlpha(block, argb, x0 + run.x, top + line.ascent - run.ascent);
                SDL_UnlockSurface(argb);
            }
            // Without a conversion both names mean the same surface, which must be freed only
            // once.
            if (argb && argb != glyphs) SDL_FreeSurface(argb);
            SDL_FreeSurface(glyphs);
        }
        top += line.height;
    }
    return block;
}

}  // namespace platform::sdl
