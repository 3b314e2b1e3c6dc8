// Floating-point numbers to and from text, written the same way on every build: the browser's C++ library has
// no floating-point std::to_chars or std::from_chars, and saves and scenes must read and write alike on both.
#pragma once

#include <charconv>
#include <string>

namespace platform {

// Appends the shortest text that reads back as exactly v, fixed or scientific, whichever is shorter (fixed on
// a tie): "0.1", "-0", "1e+21", "1e-07". v must be finite.
void AppendShortest(std::string& out, double v);
void AppendShortest(std::string& out, float v);

// Reads a decimal number ("-"? digits, "." digits, exponent) from the start of [first, last), rounded to
// nearest. A value too large for the type, or one that rounds to zero from non-zero digits, is
// result_out_of_range and leaves v alone; text that starts with no number is invalid_argument.
std::from_chars_result ParseFloating(const char* first, const char* last, double& v);
std::from_chars_result ParseFloating(const char* first, const char* last, float& v);

}  // namespace platform
