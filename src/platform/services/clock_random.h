// The real clock and random seeds of a run in a window: UTC time from the system clock, and seeds that
// differ from run to run (the headless backend has a deterministic pair of its own).
#pragma once

#include <cstdint>

#include "platform/services/services.h"

namespace platform {

class SystemClockRandom : public IClockRandom {
public:
    int64_t UtcNowSeconds() const override;
    uint64_t NewSeed() override;

private:
    uint64_t m_seedCounter = 0;
};

}  // namespace platform
