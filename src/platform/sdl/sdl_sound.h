// Sound output on SDL_mixer: clips are decoded WAV or OGG chunks, each player plays its clip on a mixer
// channel it borrows for the time it plays. Clips and players share the open audio device, so the device
// closes only after the system, every clip and every player are gone. A clip file is read and checked
// (sound_header.h) before SDL_mixer sees it; one that fails is logged and stays silent.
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
    // should use a silent system instead.
    explicit SdlSoundSystem(std::string contentRoot);
    ~SdlSoundSystem() override;

    bool Ok() const { return m_device != nullptr; }

    std::vector<SoundClipPtr> LoadFolder(const std::string& folder) override;
    SoundClipPtr LoadClip(const std::string& folder, const std::string& name) override;
    std::unique_ptr<SoundPlayer> CreatePlayer() override;
    // Pauses every channel; a sound started while paused starts paused.
    void SetPaused(bool paused) override;

private:
    SoundClipPtr LoadFile(const SoundFile& file);

    std::string m_contentRoot;
    std::shared_ptr<Device> m_device;
    std::vector<std::pair<std::pair<std::string, std::string>, SoundClipPtr>> m_clips;
};

}  // namespace platform::sdl
