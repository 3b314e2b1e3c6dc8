// The authored records of the audio layer: how one sound effect is requested (SfxData) and the music
// playlists, one per scene build index (BgmLevelData, BgmLevelsData). Plain values, owned by whoever
// holds them; scene files can hold each of them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/enum_names.h"

namespace Mirovan::Audio {

enum class AudioFadeType : int32_t { IN = 0, OUT = 1, NONE = 2 };
PLATFORM_ENUM_NAMES(AudioFadeType, "IN", "OUT", "NONE")

// One sound-effect request. m_loopCount is the number of repeats after the first play (n gives n + 1
// plays); below zero the clip repeats until it is stopped. With m_shouldStop the request stops that clip
// instead of playing it.
struct SfxData {
    std::string m_sfxName;
    int32_t m_loopCount = 0;
    bool m_isFadeOnPlay = false;
    float m_delay = 0.f;
    bool m_shouldUnique = false;
    bool m_shouldStop = false;

    SfxData() = default;
    explicit SfxData(std::string sfxName) : m_sfxName(std::move(sfxName)) {}

    template <class V>
    void Fields(V& f) {
        f("m_sfxName", m_sfxName);
        f("m_loopCount", m_loopCount);
        f("m_isFadeOnPlay", m_isFadeOnPlay);
        f("m_delay", m_delay);
        f("m_shouldUnique", m_shouldUnique);
        f("m_shouldStop", m_shouldStop);
    }
};

// One playlist entry. Unlike SfxData, m_loopCount counts plays: 0 skips the entry, a negative value loops
// for ever. m_fadeSpeed is the entry's start delay in seconds (music always fades at 1 per second).
struct BgmLevelData {
    std::string m_name;
    int32_t m_loopCount = 0;
    bool m_isFadeOnStart = false;
    float m_fadeSpeed = 0.f;

    BgmLevelData() = default;
    BgmLevelData(std::string name, int32_t loopCount, bool isFadeOnStart, float fadeSpeed)
        : m_name(std::move(name)),
          m_loopCount(loopCount),
          m_isFadeOnStart(isFadeOnStart),
          m_fadeSpeed(fadeSpeed) {}

    template <class V>
    void Fields(V& f) {
        f("m_name", m_name);
        f("m_loopCount", m_loopCount);
        f("m_isFadeOnStart", m_isFadeOnStart);
        f("m_fadeSpeed", m_fadeSpeed);
    }
};

// The playlist of one scene.
struct BgmLevelsData {
    std::vector<BgmLevelData> m_bgmLevels;

    template <class V>
    void Fields(V& f) {
        f("m_bgmLevels", m_bgmLevels);
    }
};

}  // namespace Mirovan::Audio
