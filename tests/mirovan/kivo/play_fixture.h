// Test support for play scenes: registers every component type of the game, so that the play scenes
// under tests/fixtures/mirovan/kivo/ (an engine with the persister registry, the play-state persister and
// the play system, and a canvas with a game controller over a main node that holds the objects) load.
// It stays with the kivo tests rather than in tests/support: it needs the game's component catalogue
// (app), which only the kivo test executable links.
#pragma once

#include <string>

#include "platform/headless/scripted_pointer.h"
#include "support/game_components.h"
#include "support/test_scene.h"

namespace testing_support {

inline void RegisterPlayComponents() {
    RegisterAllForTests();
    RegisterGameComponents();
}

}  // namespace testing_support
