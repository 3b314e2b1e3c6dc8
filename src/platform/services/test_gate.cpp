/*
 * Holds the optional fixed digits in one function-local static, which the setter replaces, the
 * clear function empties and the getter hands out by reference.
 */
#include "platform/services/test_gate.h"

namespace platform {

namespace {

constexpr size_t kMaxDigits = 8;

std::optional<std::vector<int>>& Digits() {
    static std::optional<std::vector<int>> digits;
    return digits;
}

}  // namespace

bool SetTestGateDigits(const std::string& digits, std::string& why) {
    if (digits.empty() || digits.size() > kMaxDigits) {
        why = "the test gate wants 1 to 8 digits, not \"" + digits + "\"";
        return false;
    }
    // Filled apart and moved in only after each character has passed, so "12a" leaves the former
    // setting in place; "007" becomes {0, 0, 7}, zeros kept.
    std::vector<int> code;
    for (char c : digits) {
        // Plain ASCII only: no signs, spaces or other scripts' digits.
        if (c < '0' || c > '9') {
            why = "the test gate wants only the digits 0 to 9, not \"" + digits + "\"";
            return false;
        }
        code.push_back(c - '0');
    }
    Digits() = std::move(code);
    return true;
}

void ClearTestGateDigits() {
    Digits().reset();
}

const std::optional<std::vector<int>>& TestGateDigits() {
    return Digits();
}

}  // namespace platform
