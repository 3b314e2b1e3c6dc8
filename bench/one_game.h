// The game a benchmark program plays, one at a time: a game of another size replaces the one there (its
// backend's services are the ones installed, so the old one goes first). Log lines are dropped and the
// components registered once.
#pragma once

#include <memory>
#include <string>

#include "app/component_catalog.h"
#include "platform/services/log.h"

namespace bench_support {

// Game is made from its toy count and keeps it in `toys`.
template <class Game>
Game& GameOf(int toys) {
    static const bool quiet = [] {
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
        Luntor::Kivo::RegisterAllComponents();
        return true;
    }();
    (void)quiet;
    static std::unique_ptr<Game> game;
    if (!game || game->toys != toys) {
        game.reset();
        game = std::make_unique<Game>(toys);
    }
    return *game;
}

}  // namespace bench_support
