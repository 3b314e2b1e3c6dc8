#include "platform/services/clock_random.h"

#include <chrono>
#include <random>

namespace platform {

int64_t SystemClockRandom::UtcNowSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

uint64_t SystemClockRandom::NewSeed() {
    // The device may be weak on some systems: a high-resolution tick and a counter keep two seeds taken in
    // the same instant apart.
    std::random_device rd;
    const uint64_t hi = static_cast<uint64_t>(rd()) << 32;
    const auto tick = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (hi | rd()) ^ (tick + (++m_seedCounter * 0x9E3779B97F4A7C15ull));
}

}  // namespace platform
