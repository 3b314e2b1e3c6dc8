// Sound output on SDL_mixer: clips are decoded WAV or OGG chunks, each player plays its clip on a mixer
// channel it borrows for the time it plays. Clips and players share the open audio device, so the device
// closes only after the system, every clip and every player are gone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace platform::sdl {

class SdlSoundSystem : public ISoundSystem {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kInitialChannels = 32;
    static constexpr int kMaxChannels = 256;

    struct Device;

    // Opens the audio device; on failure (no sound card, no driver) Ok() is false (logged) and the caller
    // should use a silent system instead.
    explicit SdlSoundSystem(std::string contentRoot);
    ~SdlSoundSystem() override;

    bool Ok() const { return m_device != nullptr; }

    std::vector<SoundClipPtr> LoadFolder(const std::string& folder) override;
    SoundClipPtr LoadClip(const std::string& folder, const std::string& name) override;
    std::unique_ptr<SoundPlayer> CreatePlayer() override;

private:
    SoundClipPtr LoadFile(const SoundFile& file);

    std::string m_contentRoot;
    std::shared_ptr<Device> m_device;
    std::vector<std::pair<std::pair<std::string, std::string>, SoundClipPtr>> m_clips;
};

}  // namespace platform::sdl
