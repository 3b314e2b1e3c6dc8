// The fonts text is drawn with: named fallback chains read from content/fonts.json, and the layout and
// rendering of a label's text through them. Each character is drawn with the first font of the chain
// that has its glyph, so Latin, Cyrillic, Chinese, Japanese and Arabic mix in one line. Owns its open fonts.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

struct FontFace {
    std::string path;
    // Face index inside a font collection (.ttc).
    int index = 0;
    // Ranges of characters (first and last, inclusive) the face is not used for, though it has them:
    // a later face of the chain draws them (a script whose glyphs this face draws past its own line).
    std::vector<std::pair<char32_t, char32_t>> except;

    bool Excepts(char32_t cp) const {
        for (const auto& [first, last] : except)
            if (cp >= first && cp <= last) return true;
        return false;
    }
};

enum class HAlign { Left, Center, Right };

class FontSet {
public:
    // Largest pixel size text is rendered at; larger requests are drawn at this size.
    static constexpr int kMaxPixelSize = 512;
    // Longest text laid out, in bytes; the rest of a longer text is not drawn.
    static constexpr size_t kMaxTextBytes = 16 * 1024;
    // A text block larger than this on either side is not drawn (logged): no texture could hold it.
    static constexpr int kMaxBlockSide = 8192;

    // A fonts file larger than this is not read.
    static constexpr size_t kMaxFontsFileBytes = size_t{1} << 20;
    // The highest face number of a font collection an entry may name.
    static constexpr int kMaxFaceIndex = 255;

    // Reads <contentRoot>/fonts.json; when it is missing or unreadable (logged), the built-in chain of
    // Debian font paths is used.
    explicit FontSet(const std::string& contentRoot);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Reads a fonts file's text: {"default": name, "fonts": {name: [path or {"file", "index",
    // "except": [[first, last], ...]}, ...]}}.
    // Relative paths are taken from the content folder; faces whose files are missing are left out.
    // False (logged, nothing changed) when the text is not such a document.
    bool ReadFontsFile(const std::string& text, const std::string& label);

    // The chain of a font name; an empty or unknown name gives the default chain.
    const std::vector<FontFace>& Chain(const std::string& name) const;
    const std::string& DefaultName() const { return m_default; }

    // One stretch of a line drawn with one face of the chain.
    struct Run {
        int face = 0;
        std::string utf8;
    };
    // Splits one line into runs, each character going to the first face that has its glyph. Spaces and
    // combining marks stay with the run before them when its face has them.
    std::vector<Run> SplitRuns(const std::u32string& line, const std::string& fontName);

    // Renders text in white onto a transparent ARGB surface sized to it: lines break at '\n' and wrap at
    // spaces (or between CJK characters) to wrapWidth pixels when that is positive; each line is aligned
    // within the block. Null when there is nothing to draw. The caller frees the surface.
    SDL_Surface* RenderText(const std::string& utf8, const std::string& fontName, int pixelSize,
                            int wrapWidth, HAlign align);

    // The size in pixels of the block RenderText would make of the text (width, height); zero for
    // nothing to draw.
    std::pair<int, int> MeasureText(const std::string& utf8, const std::string& fontName, int pixelSize,
                                    int wrapWidth);

    // The characters of the text whose glyph, in the face that draws it at that size, reaches above or
    // below the face's line: drawn cut off. Each once, in the order met.
    std::vector<char32_t> CutGlyphs(const std::string& utf8, const std::string& fontName, int pixelSize);

    // The characters of the text that no face of the chain has a glyph for (spaces and control characters
    // aside), each once, in the order met: what would be drawn as a missing-glyph box.
    std::vector<char32_t> MissingGlyphs(const std::string& utf8, const std::string& fontName);

    // Width in pixels of one line of text (no wrapping).
    int MeasureLine(const std::u32string& line, const std::string& fontName, int pixelSize);

    // The lines one paragraph breaks into at wrapWidth pixels (all of it when that is not positive), in
    // reading order. A shaped right-to-left paragraph is in visual order, so its lines are filled from the
    // right end.
    std::vector<std::u32string> Wrap(const std::u32string& paragraph, const std::string& fontName,
                                     int pixelSize, int wrapWidth);

private:
    struct LaidRun {
        TTF_Font* font = nullptr;
        std::string utf8;
        int x = 0;
        int width = 0;
        int ascent = 0;
    };
    struct LaidLine {
        std::vector<LaidRun> runs;
        int width = 0;
        int ascent = 0;
        int height = 0;
    };

    struct LaidBlock {
        std::vector<LaidLine> lines;
        int width = 0;
        int height = 0;
    };

    // An open font of a face at a pixel size, or null (logged once) when the face cannot be opened.
    TTF_Font* Font(const FontFace& face, int pixelSize);
    LaidLine LayOut(const std::u32string& line, const std::string& fontName, int pixelSize);
    // The text broken into laid-out lines as a block: what is drawn and what is measured.
    LaidBlock LayOutBlock(const std::string& utf8, const std::string& fontName, int pixelSize, int wrapWidth);
    void SetChains(std::map<std::string, std::vector<FontFace>> chains, std::string defaultName);

    std::string m_root;
    std::map<std::string, std::vector<FontFace>> m_chains;
    std::string m_default;
    std::vector<FontFace> m_none;
    // Open fonts by face and pixel size; a null entry is a face that failed to open.
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
    bool m_reportedEmpty = false;
};

// The chain used when there is no fonts file: DejaVu, Noto, Noto CJK and Arabic fonts from Debian.
std::vector<FontFace> BuiltInFontChain();

}  // namespace platform::sdl
