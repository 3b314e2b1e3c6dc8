// The low-level pieces of the record encoding: appending JSON values to a text, and a cursor that reads
// JSON tokens from a text without building a document. The record writer and reader (record_json.h)
// are made of these; the cursor owns nothing but its position, its error and a scratch buffer.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Mirovan::Serialization {

// Appends s as a JSON string. Bytes that are not valid UTF-8 become U+FFFD, so the text stays valid.
void AppendJsonString(std::string& out, std::string_view s);
void AppendJsonInt(std::string& out, int64_t v);
void AppendJsonUInt(std::string& out, uint64_t v);
// The shortest form that reads back as the same float. JSON has no NaN or infinity: NaN is written as 0
// and the infinities as the largest finite value of their sign (each with a warning line).
void AppendJsonFloat(std::string& out, float v);
void AppendJsonDouble(std::string& out, double v);

namespace detail {

// Whether a byte can stand in a JSON string as it is: printable ASCII other than the quote and the backslash.
constexpr bool IsPlainStringByte(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

// The end of the run of plain bytes starting at p[i], p holding n bytes. Then eight bytes at a time: a lane
// is not plain when it is the quote or the backslash, below 0x20 or at or above 0x80. The lowest marked
// lane of each test is exact (a borrow only runs towards higher lanes), so the first one found is the
// first byte that is not plain.
[[gnu::always_inline]] inline size_t PlainRunEnd(const unsigned char* p, size_t i, size_t n) {
#if defined(__SSE2__)
    // Sixteen bytes at a time where the machine has the vector unit (every x86-64 does): most strings of a
    // record are shorter, so one compare finds their end and the branch is the same every time.
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
    const __m128i belowSpace = _mm_set1_epi8(0x20);
    while (i + 16 <= n) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // Signed compare: the bytes at or above 0x80 read as negative, so they count as below the space.
        const __m128i marked =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(w, quote), _mm_cmpeq_epi8(w, backslash)),
                         _mm_cmplt_epi8(w, belowSpace));
        const int mask = _mm_movemask_epi8(marked);
        if (mask != 0) return i + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(mask)));
        i += 16;
    }
#endif
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    if constexpr (std::endian::native == std::endian::little) {
        while (i + 8 <= n) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            const uint64_t quote = w ^ (kOnes * '"'), backslash = w ^ (kOnes * '\\');
            const uint64_t marked = ((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) |
                                    ((w - kOnes * 0x20) & ~w) | w;
            if (marked & kHigh) return i + static_cast<size_t>(std::countr_zero(marked & kHigh)) / 8;
            i += 8;
        }
    }
    while (i < n && IsPlainStringByte(p[i])) ++i;
    return i;
}

}  // namespace detail

// Reads JSON tokens. Every reading call answers false on a fault and leaves the reason in Error();
// after the first fault the cursor stays failed.
class JsonCursor {
public:
    // Records that nest deeper than this (also inside skipped members) are refused.
    static constexpr int kMaxDepth = 128;
    // Strings (values and member names, also inside skipped members) longer than this, once their escapes
    // are read, are refused: no record of this system holds such a text.
    static constexpr size_t kMaxStringBytes = size_t{1} << 20;

    explicit JsonCursor(std::string_view text);

    void SkipWhitespace();
    bool AtEnd() const { return m_pos >= m_text.size(); }
    // Consumes c after white space when it is next. The compact text this system writes has no white
    // space, so the plain case is tried first, inline.
    [[gnu::always_inline]] bool TryConsume(char c) {
        if (m_pos < m_text.size()) {
            const char next = m_text[m_pos];
            if (next == c) {
                ++m_pos;
                return true;
            }
            // Not there, and no white space to look past: the usual end of a list or an object.
            if (next != ' ' && next != '\n' && next != '\r' && next != '\t') return false;
        }
        return TryConsumeAfterWhitespace(c);
    }
    bool Expect(char c, const char* what) {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return ExpectAfterWhitespace(c, what);
    }
    // The next character after white space, or 0 at the end.
    char PeekAfterWhitespace();

    // A member name and the colon after it. The view points into the text or into the cursor's scratch
    // buffer (for names with escapes) and is valid until the next call.
    [[gnu::always_inline]] bool ReadMemberName(std::string_view& name) {
        // Inline for the plain name this system writes: a quote, plain bytes, a quote and the colon.
        const auto* p = reinterpret_cast<const unsigned char*>(m_text.data());
        const size_t n = m_text.size();
        if (m_pos < n && p[m_pos] == '"') {
            // The names of a save file's pairs are one letter.
            if (m_pos + 3 < n && p[m_pos + 2] == '"' && p[m_pos + 3] == ':' &&
                detail::IsPlainStringByte(p[m_pos + 1])) {
                name = std::string_view(m_text.data() + m_pos + 1, 1);
                m_pos += 4;
                return true;
            }
            const size_t end = detail::PlainRunEnd(p, m_pos + 1, n);
            if (end + 1 < n && p[end] == '"' && p[end + 1] == ':' && end - m_pos - 1 <= kMaxStringBytes) {
                name = std::string_view(m_text.data() + m_pos + 1, end - m_pos - 1);
                m_pos = end + 2;
                return true;
            }
        }
        return ReadMemberNameSlow(name);
    }
    [[gnu::always_inline]] bool ReadString(std::string& out) {
        // Inline for a plain string without escapes or multi-byte characters.
        const auto* p = reinterpret_cast<const unsigned char*>(m_text.data());
        const size_t n = m_text.size();
        if (m_pos < n && p[m_pos] == '"') {
            const size_t end = detail::PlainRunEnd(p, m_pos + 1, n);
            if (end < n && p[end] == '"' && end - m_pos - 1 <= kMaxStringBytes) {
                // Into a string that is usually new and empty: appending skips assign's overlap checks.
                out.clear();
                out.append(m_text.data() + m_pos + 1, end - m_pos - 1);
                m_pos = end + 1;
                return true;
            }
        }
        return ReadStringSlow(out);
    }
    bool ReadBool(bool& out);
    bool ReadInt(int64_t& out, int64_t min, int64_t max);
    bool ReadUInt(uint64_t& out, uint64_t max);
    bool ReadFloat(float& out);
    bool ReadDouble(double& out);
    // Skips one value of any kind.
    bool SkipValue();

    bool EnterNesting();
    void LeaveNesting() { --m_depth; }

    // Fails with a message that says where ("line 3, column 14: ...").
    bool Fail(std::string_view message);
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }

private:
    bool ReadMemberNameSlow(std::string_view& name);
    bool ReadStringSlow(std::string& out);
    bool TryConsumeAfterWhitespace(char c);
    bool ExpectAfterWhitespace(char c, const char* what);
    // Scans a number token; answers its text and whether it had a fraction or an exponent.
    bool ScanNumber(std::string_view& token, bool& isWhole);
    bool ReadStringInto(std::string& out);
    bool FailLongString();
    bool ReadEscape(std::string& out);
    bool ReadHex4(uint32_t& out);
    bool ReadLiteral(std::string_view word);

    std::string_view m_text;
    size_t m_pos = 0;
    int m_depth = 0;
    std::string m_error;
    std::string m_scratch;
};

// Length of the valid UTF-8 sequence starting at p (1 to 4), or 0 when the bytes there are not one.
size_t Utf8SequenceLength(const unsigned char* p, size_t available);

}  // namespace Mirovan::Serialization
