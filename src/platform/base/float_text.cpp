#include "platform/base/float_text.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// The C library's conversions are correctly rounded on both builds and the game never changes the C locale,
// so they read and print with a '.'.
namespace platform {
namespace {

template <class F>
struct FloatKind;
template <>
struct FloatKind<double> {
    static constexpr int kMaxDigits = 17;
    static double Read(const char* s) { return std::strtod(s, nullptr); }
};
template <>
struct FloatKind<float> {
    static constexpr int kMaxDigits = 9;
    static float Read(const char* s) { return std::strtof(s, nullptr); }
};

// A decimal m * 10^e.
struct ScaledDecimal {
    uint64_t mantissa = 0;
    int exponent = 0;
};

template <class F>
bool ReadsBackAs(ScaledDecimal d, F v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%llue%d", static_cast<unsigned long long>(d.mantissa), d.exponent);
    return FloatKind<F>::Read(buf) == v;
}

// The value rounded to `digits` significant digits.
ScaledDecimal Rounded(double magnitude, int digits) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, magnitude);
    ScaledDecimal d;
    const char* p = buf;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') d.mantissa = d.mantissa * 10 + static_cast<uint64_t>(*p - '0');
    }
    d.exponent = std::atoi(p + 1) - (digits - 1);
    return d;
}

// The fewest significant digits that read back as v; of those, the nearest to v. The nearest decimal of a
// length may miss where the gap below v is half the gap above (v a power of two) while its neighbour fits.
template <class F>
ScaledDecimal Shortest(F magnitude) {
    for (int digits = 1; digits < FloatKind<F>::kMaxDigits; ++digits) {
        const ScaledDecimal nearest = Rounded(magnitude, digits);
        if (ReadsBackAs(nearest, magnitude)) return nearest;
        for (const uint64_t m : {nearest.mantissa - 1, nearest.mantissa + 1}) {
            const ScaledDecimal neighbour{m, nearest.exponent};
            if (m != 0 && ReadsBackAs(neighbour, magnitude)) return neighbour;
        }
    }
    return Rounded(magnitude, FloatKind<F>::kMaxDigits);
}

template <class F>
void AppendFloating(std::string& out, F v) {
    if (std::signbit(v)) out += '-';
    const F magnitude = std::fabs(v);
    if (magnitude == 0) {
        out += '0';
        return;
    }
    ScaledDecimal d = Shortest(magnitude);
    while (d.mantissa % 10 == 0) {
        d.mantissa /= 10;
        ++d.exponent;
    }
    char digitsBuf[24];
    const int n =
        std::snprintf(digitsBuf, sizeof digitsBuf, "%llu", static_cast<unsigned long long>(d.mantissa));
    const std::string_view digits(digitsBuf, static_cast<size_t>(n));
    // The exponent of the first digit: v = d.ddd * 10^lead.
    const int lead = d.exponent + n - 1;
    const int absLead = lead < 0 ? -lead : lead;
    const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + (absLead >= 100 ? 3 : 2);
    int fixedLength = 0;
    if (lead >= 0) {
        fixedLength = n <= lead + 1 ? lead + 1 : n + 1;
    } else {
        fixedLength = 2 + (-lead - 1) + n;
    }
    if (fixedLength <= scientificLength) {
        if (lead >= 0) {
            if (n <= lead + 1) {
                // A whole number is written with all its digits, not the shortest ones and zeros.
                char whole[320];
                const int w = std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
                out.append(whole, static_cast<size_t>(w));
            } else {
                out += digits.substr(0, static_cast<size_t>(lead + 1));
                out += '.';
                out += digits.substr(static_cast<size_t>(lead + 1));
            }
        } else {
            out += "0.";
            out.append(static_cast<size_t>(-lead - 1), '0');
            out += digits;
        }
        return;
    }
    out += digits[0];
    if (n > 1) {
        out += '.';
        out += digits.substr(1);
    }
    char exponentBuf[16];
    std::snprintf(exponentBuf, sizeof exponentBuf, "e%c%02d", lead < 0 ? '-' : '+', absLead);
    out += exponentBuf;
}

bool IsNumeral(char c) {
    return c >= '0' && c <= '9';
}

template <class F>
std::from_chars_result ParseText(const char* first, const char* last, F& v) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    bool anyDigit = false;
    bool nonZero = false;
    for (; p != last && IsNumeral(*p); ++p) {
        anyDigit = true;
        nonZero = nonZero || *p != '0';
    }
    if (p != last && *p == '.') {
        const char* q = p + 1;
        for (; q != last && IsNumeral(*q); ++q) {
            anyDigit = true;
            nonZero = nonZero || *q != '0';
        }
        if (anyDigit) p = q;
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsNumeral(*q)) {
            while (q != last && IsNumeral(*q)) ++q;
            p = q;
        }
    }
    // The C library wants a terminated string, and reads only what was scanned above.
    const std::string text(first, p);
    const F read = FloatKind<F>::Read(text.c_str());
    if (std::isinf(read) || (read == 0 && nonZero)) return {p, std::errc::result_out_of_range};
    v = read;
    return {p, std::errc()};
}

}  // namespace

void AppendShortest(std::string& out, double v) {
    AppendFloating(out, v);
}
void AppendShortest(std::string& out, float v) {
    AppendFloating(out, v);
}

std::from_chars_result ParseFloating(const char* first, const char* last, double& v) {
    return ParseText(first, last, v);
}
std::from_chars_result ParseFloating(const char* first, const char* last, float& v) {
    return ParseText(first, last, v);
}

}  // namespace platform
