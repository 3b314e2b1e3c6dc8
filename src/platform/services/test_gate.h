// A test hook: the digits the grown-ups' gate asks, fixed for a test run so that a script can answer it.
// Only the launcher sets it (an explicit option; in the browser, a page served from a loopback address);
// unset, the gate draws a new number each time.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Fixes the gate's digits to `digits`: 1 to 8 ASCII digits. False with the reason, the setting unchanged,
// for anything else.
bool SetTestGateDigits(const std::string& digits, std::string& why);
// Back to random numbers.
void ClearTestGateDigits();
// The fixed digits (each 0 to 9), or none when the gate draws its own.
const std::optional<std::vector<int>>& TestGateDigits();

}  // namespace platform
