// Test support: every component type of the game, registered once. Only test programs that link the game's
// own layer include it.
#pragma once

#include "app/component_catalog.h"
#include "support/register_once.h"

namespace testing_support {

inline void RegisterGameComponents() {
    RegisterOnce("game components", [] { Luntor::Kivo::RegisterAllComponents(); });
}

}  // namespace testing_support
