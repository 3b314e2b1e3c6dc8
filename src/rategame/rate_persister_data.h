// The rate prompt's file: whether the player has answered, and the moments counted since it last opened.
#pragma once

#include <cstdint>

namespace RateGameSystem {

struct RatePersisterData {
    bool m_stopRateGame = false;
    int32_t m_counter = 0;

    void ResetData() { *this = RatePersisterData{}; }

    template <class V>
    void Fields(V& f) {
        f("m_stopRateGame", m_stopRateGame);
        f("m_counter", m_counter);
    }
};

}  // namespace RateGameSystem
