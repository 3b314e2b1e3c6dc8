// The deterministic sound system of headless runs and tests: nothing is heard, but a player "plays" for
// its clip's real duration in frame time, advanced by Step(dt). Clip durations come from the files' headers
// (WAV, OGG Vorbis); tests may also register clips of a given length without any file. The system keeps
// only weak references to its players, so either may go first.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

    // A clip of the folder that exists only in memory; it shadows a file of the same name.
    void RegisterClip(const std::string& folder, const std::string& name, float seconds);

    // Advances every playing player by dt seconds of frame time; a player stops once its clip has run out.
    // Paused, time stands still for every player.
    void Step(float dt);
    void SetPaused(bool paused) override { m_paused = paused; }
    // How many players play now.
    int PlayingCount() const;
    // How many times a clip of this name has been started (Play) since the system was made: what a
    // listener would have heard begin, also of sounds too short to be seen playing between two frames.
    int StartCount(const std::string& clipName) const;

    // What a WAV's data chunk claims and what the file holds of it.
    struct WavData {
        uint64_t claimed = 0;
        uint64_t held = 0;
    };
    // Length of a WAV file's sound data in seconds (of the data it holds), or none when the bytes are not a
    // readable PCM-style WAV; `data`, when given, gets the claim and what is held.
    static std::optional<float> WavDuration(std::string_view bytes, WavData* data = nullptr);
    // Length of an OGG Vorbis file (last page's granule position over the sample rate), or none.
    static std::optional<float> OggDuration(std::string_view bytes);

    struct PlayerState;

private:
    SoundClipPtr LoadFile(const SoundFile& file);

    std::string m_contentRoot;
    std::map<std::pair<std::string, std::string>, SoundClipPtr> m_clips;
    std::map<std::pair<std::string, std::string>, SoundClipPtr> m_registered;
    std::vector<std::weak_ptr<PlayerState>> m_players;
    // Shared with the players, which may outlive the system.
    std::shared_ptr<std::map<std::string, int>> m_starts = std::make_shared<std::map<std::string, int>>();
    bool m_paused = false;
};

}  // namespace platform::headless
