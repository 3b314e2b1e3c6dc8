#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/media_file.h"
#include "platform/sdl/sound_header.h"
#include "platform/services/log.h"

namespace platform::sdl {

// The open mixer and which player holds each channel, so that a player never touches a channel that a
// later player has taken over.
struct SdlSoundSystem::Device {
    std::vector<uint64_t> owner;
    uint64_t nextPlayer = 1;
    int bytesPerSecond = 0;
    bool paused = false;

    ~Device() {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // A free channel for a new sound, growing the channel count when all are busy; -1 when none.
    int PlayOn(Mix_Chunk* chunk, uint64_t player) {
        int ch = Mix_PlayChannel(-1, chunk, 0);
        if (ch < 0 && static_cast<int>(owner.size()) < kMaxChannels) {
            const int more = std::min(kMaxChannels, static_cast<int>(owner.size()) * 2);
            owner.resize(static_cast<size_t>(Mix_AllocateChannels(more)), 0);
            ch = Mix_PlayChannel(-1, chunk, 0);
        }
        if (ch < 0 || ch >= static_cast<int>(owner.size())) return -1;
        owner[static_cast<size_t>(ch)] = player;
        if (paused) Mix_Pause(ch);
        return ch;
    }

    bool Holds(int ch, uint64_t player) const {
        return ch >= 0 && ch < static_cast<int>(owner.size()) && owner[static_cast<size_t>(ch)] == player;
    }
};

namespace {

class SdlClip : public SoundClip {
public:
    SdlClip(std::string name, float duration, Mix_Chunk* chunk,
            std::shared_ptr<SdlSoundSystem::Device> device)
        : SoundClip(std::move(name), duration), m_chunk(chunk), m_device(std::move(device)) {}
    // The chunk goes before the device reference: the mixer must still be open to free it.
    ~SdlClip() override { Mix_FreeChunk(m_chunk); }
    Mix_Chunk* Chunk() const { return m_chunk; }

private:
    Mix_Chunk* m_chunk;
    std::shared_ptr<SdlSoundSystem::Device> m_device;
};

class SdlPlayer : public SoundPlayer {
public:
    explicit SdlPlayer(std::shared_ptr<SdlSoundSystem::Device> device)
        : m_device(std::move(device)), m_id(m_device->nextPlayer++) {}
    ~SdlPlayer() override { Stop(); }

    void SetClip(SoundClipPtr clip) override {
        Stop();
        m_clip = std::move(clip);
    }
    const SoundClipPtr& Clip() const override { return m_clip; }

    void Play() override {
        Stop();
        const auto* clip = dynamic_cast<const SdlClip*>(m_clip.get());
        if (!clip) return;
        m_channel = m_device->PlayOn(clip->Chunk(), m_id);
        if (m_channel >= 0) Mix_Volume(m_channel, MixVolume());
    }

    void Stop() override {
        if (m_device->Holds(m_channel, m_id)) {
            Mix_HaltChannel(m_channel);
            m_device->owner[static_cast<size_t>(m_channel)] = 0;
        }
        m_channel = -1;
    }

    bool IsPlaying() const override {
        return m_device->Holds(m_channel, m_id) && Mix_Playing(m_channel) != 0;
    }
    float Volume() const override { return m_volume; }
    void SetVolume(float volume) override {
        m_volume = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
        if (m_device->Holds(m_channel, m_id)) Mix_Volume(m_channel, MixVolume());
    }

private:
    int MixVolume() const { return static_cast<int>(std::lround(m_volume * MIX_MAX_VOLUME)); }

    std::shared_ptr<SdlSoundSystem::Device> m_device;
    uint64_t m_id;
    SoundClipPtr m_clip;
    int m_channel = -1;
    float m_volume = 1.f;
};

}  // namespace

SdlSoundSystem::SdlSoundSystem(std::string contentRoot) : m_contentRoot(std::move(contentRoot)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("sound: no audio: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("sound: cannot open the audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_device = std::make_shared<Device>();
    m_device->owner.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    m_device->bytesPerSecond = freq * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
}

SdlSoundSystem::~SdlSoundSystem() = default;

SoundClipPtr SdlSoundSystem::LoadFile(const SoundFile& file) {
    std::string bytes, error;
    if (ReadMediaFile(file.path, kMaxFileBytes, bytes, error) != MediaRead::Ok) {
        Log::Error("sound: cannot load " + file.path + ": " + (error.empty() ? "the file is gone" : error));
        return nullptr;
    }
    const int bytesPerSecond = m_device->bytesPerSecond > 0 ? m_device->bytesPerSecond : kFrequency * 4;
    const double maxSeconds = static_cast<double>(kMaxDecodedBytes) / bytesPerSecond;
    const auto header = CheckSoundHeader(bytes, maxSeconds, error);
    if (!header) {
        Log::Error("sound: cannot load " + file.path + ": " + error);
        return nullptr;
    }
    // The WAV reader allocates what the data chunk claims: a streamed or cut file claims only what it holds.
    if (header->dataClaimsMore) {
        Log::Warning(ShortWavDataLine(file.path, header->dataClaimed, header->dataHeld));
        for (int i = 0; i < 4; ++i)
            bytes[header->dataLengthAt + static_cast<size_t>(i)] =
                static_cast<char>((header->dataHeld >> (8 * i)) & 0xFF);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::Error("sound: cannot decode " + file.path + ": " + Mix_GetError());
        return nullptr;
    }
    if (chunk->alen > kMaxDecodedBytes) {
        Log::Error("sound: cannot load " + file.path + ": " + std::to_string(chunk->alen) +
                   " bytes decoded is over the cap of " + std::to_string(kMaxDecodedBytes));
        Mix_FreeChunk(chunk);
        return nullptr;
    }
    const float seconds =
        m_device->bytesPerSecond > 0
            ? static_cast<float>(static_cast<double>(chunk->alen) / m_device->bytesPerSecond)
            : 0.f;
    return std::make_shared<SdlClip>(file.name, seconds, chunk, m_device);
}

SoundClipPtr SdlSoundSystem::LoadClip(const std::string& folder, const std::string& name) {
    for (const auto& [key, clip] : m_clips)
        if (key.first == folder && key.second == name) return clip;
    if (!m_device) return nullptr;
    for (const SoundFile& f : FindSoundFiles(m_contentRoot, folder))
        if (f.name == name) {
            SoundClipPtr clip = LoadFile(f);
            if (clip) m_clips.push_back({{folder, name}, clip});
            return clip;
        }
    Log::Error("sound: no clip \"" + name + "\" in sounds/" + folder);
    return nullptr;
}

std::vector<SoundClipPtr> SdlSoundSystem::LoadFolder(const std::string& folder) {
    std::vector<SoundClipPtr> out;
    if (!m_device) return out;
    for (const SoundFile& f : FindSoundFiles(m_contentRoot, folder))
        if (SoundClipPtr c = LoadClip(folder, f.name)) out.push_back(std::move(c));
    return out;
}

std::unique_ptr<SoundPlayer> SdlSoundSystem::CreatePlayer() {
    if (!m_device) return nullptr;
    return std::make_unique<SdlPlayer>(m_device);
}

void SdlSoundSystem::SetPaused(bool paused) {
    if (!m_device || m_device->paused == paused) return;
    m_device->paused = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace platform::sdl
