// Test support: a registration that runs once per test program, however many fixtures ask for it (a
// registry takes each type name once).
#pragma once

#include <functional>
#include <string>

namespace testing_support {

// Runs `registration` the first time `what` is asked for; later calls with the same name do nothing.
void RegisterOnce(const std::string& what, const std::function<void()>& registration);

}  // namespace testing_support
