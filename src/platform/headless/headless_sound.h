// The deterministic sound system of headless runs and tests: nothing is heard, but a player "plays" for
// its clip's real duration in frame time, advanced by Step(dt). Clip durations come from the files' headers
// (WAV, OGG Vorbis); tests may also register clips of a given length without any file. Nothing is decoded
// either: the system only notes which clips a window's sound would have decoded (readied, or decoded by a
// first play that then waited), so that tests can see when it happens. The system keeps only weak
// references to its players, so either may go first.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/sound.h"

namespace platform::headless {

class HeadlessSoundSystem : public ISoundSystem {
public:
    // The window backend's caps (sdl_sound.h), so that a clip refused there is refused here too: the
    // largest sound file read, in bytes, and the longest clip (64 MiB decoded at 44.1 kHz stereo).
    static constexpr size_t kMaxFileBytes = 8u << 20;
    static constexpr float kMaxSeconds = 380.f;

    explicit HeadlessSoundSystem(std::string contentRoot);

    std::vector<SoundClipPtr> LoadFolder(const std::string& folder) override;
    SoundClipPtr LoadClip(const std::string& folder, const std::string& name) override;
    std::unique_ptr<SoundPlayer> CreatePlayer() override;
    // Notes the clips that do not stream as decoded.
    void Prepare(const std::vector<SoundClipPtr>& clips) override;

    // A clip of the folder that exists only in memory; it shadows a file of the same name. It streams when
    // it is longer than kStreamLongerThan, as a long OGG file would.
    void RegisterClip(const std::string& folder, const std::string& name, float seconds);

    // Advances every playing player by dt seconds of frame time; a player stops once its clip has run out.
    // Paused, time stands still for every player.
    void Step(float dt);
    void SetPaused(bool paused) override { m_paused = paused; }
    // How many players play now.
    int PlayingCount() const;
    // How many times a clip of this name has been started (Play, and every wrap of a looped play) since
    // the system was made: what a listener would have heard begin, also of sounds too short to be seen
    // playing between two frames.
    int StartCount(const std::string& clipName) const;
    // The names of the clips decoded so far (readied, or by a first play), in name order.
    std::vector<std::string> DecodedClips() const;
    // Plays that found their clip not decoded and would have waited on its decoding.
    int StartsThatWaited() const;

    struct PlayerState;
    struct Ledger;

private:
    SoundClipPtr LoadFile(const SoundFile& file);

    std::string m_contentRoot;
    std::map<std::pair<std::string, std::string>, SoundClipPtr> m_clips;
    std::map<std::pair<std::string, std::string>, SoundClipPtr> m_registered;
    std::vector<std::weak_ptr<PlayerState>> m_players;
    // Shared with the players, which may outlive the system.
    std::shared_ptr<Ledger> m_ledger;
    bool m_paused = false;
};

}  // namespace platform::headless
