// Sound output on SDL_mixer: each player plays its clip on a mixer channel it borrows for the time it plays.
// A clip is known from its file's header at first; a short one is decoded whole into a chunk when it is
// readied or first played, and a long OGG one (music) is never decoded whole: each play streams it from the
// file's bytes, a block at a time, through an effect on a channel that carries silence (sound_stream.h), so
// that any number of pieces sound at once. Clips and players share the open audio device, so the device
// closes only after the system, every clip and every player are gone. A clip file is read and checked
// (sound_header.h) before anything decodes it; one that fails is logged and stays silent.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/sound.h"

namespace platform::sdl {

class SdlSoundSystem : public ISoundSystem {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kInitialChannels = 32;
    static constexpr int kMaxChannels = 256;
    // A clip file larger than this on disk is refused unread.
    static constexpr size_t kMaxFileBytes = size_t{8} << 20;
    // A clip is decoded whole into the device's format (44.1 kHz stereo, 16 bits: about 6 minutes): one that
    // would take more than this is refused, from its header before decoding and by its size after.
    static constexpr size_t kMaxDecodedBytes = size_t{64} << 20;

    struct Device;

    // Opens the audio device; on failure (no sound card, no driver) Ok() is false (logged) and the caller
    // should use a silent system instead. OGG clips longer than `streamLongerThan` seconds stream.
    explicit SdlSoundSystem(std::string contentRoot, float streamLongerThan = kStreamLongerThan);
    ~SdlSoundSystem() override;

    bool Ok() const { return m_device != nullptr; }

    std::vector<SoundClipPtr> LoadFolder(const std::string& folder) override;
    SoundClipPtr LoadClip(const std::string& folder, const std::string& name) override;
    std::unique_ptr<SoundPlayer> CreatePlayer() override;
    // Decodes every clip given that does not stream and is not decoded yet.
    void Prepare(const std::vector<SoundClipPtr>& clips) override;
    // Pauses every channel; a sound started while paused starts paused.
    void SetPaused(bool paused) override;

    // Whether the clip (one of this system's) holds its decoded sound now.
    static bool IsDecoded(const SoundClip& clip);
    // Plays that had to decode their clip first, since the system was made.
    int DecodedAtPlay() const;

private:
    SoundClipPtr LoadFile(const SoundFile& file);

    std::string m_contentRoot;
    float m_streamLongerThan;
    std::shared_ptr<Device> m_device;
    std::vector<std::pair<std::pair<std::string, std::string>, SoundClipPtr>> m_clips;
};

}  // namespace platform::sdl
