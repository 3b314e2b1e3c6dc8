/*
 * Lists the quoted includes of every source file under a folder, with their line numbers.
 * ScanSources walks the tree and passes each file's text to QuotedIncludes, which goes through it
 * once and steps over comments and literals, so that a directive inside them is not counted.
 * Conditions are not evaluated: includes in both branches of an #if are listed.
 */
#include "layers/include_scan.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace layers {

namespace {

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads `#include "x"` when text[pos] starts a line's first token; fills target and answers true.
bool ReadIncludeDirective(std::string_view text, size_t pos, std::string& target) {
    // pos is a copy, so the caller's scan stays at the line's start and later passes the directive
    // as ordinary text.
    auto skipBlanks = [&] {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    };
    skipBlanks();
    if (pos >= text.size() || text[pos] != '#') return false;
    ++pos;
    skipBlanks();
    if (text.substr(pos, 7) != "include") return false;
    pos += 7;
    skipBlanks();
    // Refuses angle-bracket includes, and also include_next, where an underscore stands in place
    // of the quote.
    if (pos >= text.size() || text[pos] != '"') return false;
    const size_t end = text.find_first_of("\"\n", pos + 1);
    if (end == std::string_view::npos || text[end] != '"') return false;
    target = std::string(text.substr(pos + 1, end - pos - 1));
    return true;
}

// Whether the quote at text[pos] opens a raw string (R"delim( ... )delim"), with an optional u8/u/U/L prefix.
bool OpensRawString(std::string_view text, size_t pos) {
    if (pos == 0 || text[pos - 1] != 'R') return false;
    // Goes back over the whole word before the quote, so that a name merely ending in R, such as
    // FOOR, is not taken for a raw string prefix.
    size_t start = pos - 1;
    while (start > 0 && IsWordChar(text[start - 1])) --start;
    const std::string_view prefix = text.substr(start, pos - 1 - start);
    return prefix.empty() || prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L";
}

// Whether the apostrophe at text[pos] separates digits (1'000) rather than opening a character literal.
bool IsDigitSeparator(std::string_view text, size_t pos) {
    // Walks back to the token's start. At the second apostrophe of 1'000'000 it reaches the first
    // 1, a digit; for u8'a' it reaches u, so that one opens a literal.
    size_t start = pos;
    while (start > 0 && (IsWordChar(text[start - 1]) || text[start - 1] == '\'' || text[start - 1] == '.'))
        --start;
    return start < pos && std::isdigit(static_cast<unsigned char>(text[start]));
}

// The index just past the literal that opens at text[pos] with `quote`, honouring backslash escapes.
size_t SkipQuoted(std::string_view text, size_t pos, char quote) {
    for (size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            // Skips the escaped character too, so \" does not close the literal and a backslash at
            // the line's end carries it on to the next line.
            ++i;
        } else if (text[i] == quote || text[i] == '\n') {
            return i + 1;
        }
    }
    return text.size();
}

}  // namespace

std::vector<Include> QuotedIncludes(std::string_view text) {
    std::vector<Include> result;
    int line = 1;
    bool lineStart = true;
    size_t i = 0;
    // Moves to `end`, counting the lines passed over.
    auto advanceTo = [&](size_t end) {
        // The cap turns npos, from a search that found nothing, into the end of the text.
        end = std::min(end, text.size());
        line += static_cast<int>(std::count(text.begin() + i, text.begin() + end, '\n'));
        i = end;
    };
    while (i < text.size()) {
        if (lineStart) {
            lineStart = false;
            std::string target;
            if (ReadIncludeDirective(text, i, target)) result.push_back({line, target});
        }
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
            lineStart = true;
        } else if (text.substr(i, 2) == "//") {
            // Stops at the newline, not past it, so that the branch above counts it and marks a
            // new line start.
            advanceTo(text.find('\n', i));
        } else if (text.substr(i, 2) == "/*") {
            const size_t end = text.find("*/", i + 2);
            advanceTo(end == std::string_view::npos ? text.size() : end + 2);
        } else if (c == '"' && OpensRawString(text, i)) {
            const size_t open = text.find('(', i);
            // For R"ab(...)ab" the close is )ab", and quotes or newlines before it are plain
            // content. Without an opening parenthesis or a close, the rest of the text is skipped.
            const std::string close =
                ")" + std::string(text.substr(i + 1, open == std::string_view::npos ? 0 : open - i - 1)) +
                "\"";
            const size_t end = open == std::string_view::npos ? open : text.find(close, open);
            advanceTo(end == std::string_view::npos ? text.size() : end + close.size());
        } else if (c == '"' || (c == '\'' && !IsDigitSeparator(text, i))) {
            advanceTo(SkipQuoted(text, i, c));
            // A literal left open at the end of its line ends there; the next line starts afresh.
            if (i > 0 && text[i - 1] == '\n') lineStart = true;
        } else {
            ++i;
        }
    }
    return result;
}

std::vector<SourceFile> ScanSources(const std::filesystem::path& root) {
    static const std::vector<std::string> kExtensions = {".h", ".hpp", ".inl", ".cpp", ".cc"};
    std::vector<SourceFile> files;
    // With the error code, a root that cannot be opened gives an empty list instead of an
    // exception, and a failed step ends the walk with the files found so far.
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file()) continue;
        const std::string extension = it->path().extension().string();
        if (std::find(kExtensions.begin(), kExtensions.end(), extension) == kExtensions.end()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Paths are relative to root with forward slashes: src/a/b.h under src becomes a/b.h.
        files.push_back({it->path().lexically_relative(root).generic_string(), QuotedIncludes(text.str())});
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

}  // namespace layers
