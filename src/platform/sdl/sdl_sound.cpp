#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/sdl/media_file.h"
#include "platform/sdl/sound_header.h"
#include "platform/sdl/sound_stream.h"
#include "platform/services/log.h"
#include "platform/services/sound_length.h"

namespace platform::sdl {

namespace {

// The silence a streamed sound's channel plays over and over; its effect writes the sound over it. Longer
// than the mixer's buffer, so a buffer is mostly filled in one go.
constexpr int kCarrierFrames = 4096;

// Hands the mixer's channel buffer to the stream the effect was registered with.
void FillFromStream(int, void* buffer, int length, void* stream) {
    (*static_cast<std::shared_ptr<SoundStream>*>(stream))->Fill(static_cast<uint8_t*>(buffer), length);
}

// The mixer lets go of an effect when its channel halts: the stream goes with the last holder.
void ReleaseStream(int, void* stream) {
    delete static_cast<std::shared_ptr<SoundStream>*>(stream);
}

}  // namespace

// The open mixer and which player holds each channel, so that a player never touches a channel that a
// later player has taken over.
struct SdlSoundSystem::Device {
    std::vector<uint64_t> owner;
    uint64_t nextPlayer = 1;
    int bytesPerSecond = 0;
    SoundStream::Output output;
    std::vector<uint8_t> silence;
    Mix_Chunk* carrier = nullptr;
    bool paused = false;
    int decodedAtPlay = 0;

    ~Device() {
        // Halting lets go of every stream's effect before the mixer closes.
        Mix_HaltChannel(-1);
        if (carrier) Mix_FreeChunk(carrier);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // More channels when all are busy; false at the cap.
    bool Grow() {
        if (static_cast<int>(owner.size()) >= kMaxChannels) return false;
        const int more = std::min(kMaxChannels, static_cast<int>(owner.size()) * 2);
        owner.resize(static_cast<size_t>(Mix_AllocateChannels(more)), 0);
        return true;
    }

    int Claim(int ch, uint64_t player) {
        if (ch < 0 || ch >= static_cast<int>(owner.size())) return -1;
        owner[static_cast<size_t>(ch)] = player;
        if (paused) Mix_Pause(ch);
        return ch;
    }

    // A free channel for a decoded sound, played once or looped; -1 when none.
    int PlayOn(Mix_Chunk* chunk, uint64_t player, bool looped) {
        const int loops = looped ? -1 : 0;
        int ch = Mix_PlayChannel(-1, chunk, loops);
        if (ch < 0 && Grow()) ch = Mix_PlayChannel(-1, chunk, loops);
        return Claim(ch, player);
    }

    // A free channel playing the carrier with the stream's effect on it; -1 when none. The effect is on
    // before the channel starts, so no buffer of bare silence goes out first.
    int StreamOn(const std::shared_ptr<SoundStream>& stream, uint64_t player) {
        int ch = Mix_GroupAvailable(-1);
        if (ch < 0 && Grow()) ch = Mix_GroupAvailable(-1);
        if (ch < 0) return -1;
        auto* held = new std::shared_ptr<SoundStream>(stream);
        if (!Mix_RegisterEffect(ch, FillFromStream, ReleaseStream, held)) {
            delete held;
            return -1;
        }
        if (Mix_PlayChannel(ch, carrier, -1) != ch) {
            Mix_UnregisterAllEffects(ch);
            return -1;
        }
        return Claim(ch, player);
    }

    // False for channel -1, and once another player has started a sound on the channel.
    bool Holds(int ch, uint64_t player) const {
        return ch >= 0 && ch < static_cast<int>(owner.size()) && owner[static_cast<size_t>(ch)] == player;
    }
};

namespace {

// A clip file read and checked again, as it is when it is decoded or streamed: it may have changed since
// its header was first read. Logs and answers none when it fails.
std::optional<std::pair<std::string, SoundHeader>> ReadChecked(const std::string& path, int bytesPerSecond) {
    std::string bytes, error;
    if (ReadMediaFile(path, SdlSoundSystem::kMaxFileBytes, bytes, error) != MediaRead::Ok) {
        Log::Error("sound: cannot load " + path + ": " + (error.empty() ? "the file is gone" : error));
        return std::nullopt;
    }
    const int rate = bytesPerSecond > 0 ? bytesPerSecond : SdlSoundSystem::kFrequency * 4;
    const double maxSeconds = static_cast<double>(SdlSoundSystem::kMaxDecodedBytes) / rate;
    auto header = CheckSoundHeader(bytes, maxSeconds, error);
    if (!header) {
        Log::Error("sound: cannot load " + path + ": " + error);
        return std::nullopt;
    }
    return std::make_pair(std::move(bytes), *header);
}

class SdlClip : public SoundClip {
public:
    SdlClip(std::string name, float duration, bool streams, std::string path,
            std::shared_ptr<SdlSoundSystem::Device> device)
        : SoundClip(std::move(name), duration, streams),
          m_path(std::move(path)),
          m_device(std::move(device)) {}
    // The chunk goes before the device reference: the mixer must still be open to free it.
    ~SdlClip() override {
        if (m_chunk) Mix_FreeChunk(m_chunk);
    }

    bool IsDecoded() const { return m_chunk != nullptr; }

    // The decoded sound, decoding it first when it is not yet; none when it cannot be (logged once).
    Mix_Chunk* Chunk() const {
        if (!m_chunk && !m_failed) {
            m_chunk = Decode();
            m_failed = m_chunk == nullptr;
        }
        return m_chunk;
    }

    // A new stream of the file from its start; none when it cannot be read or opened (logged).
    std::shared_ptr<SoundStream> OpenStream(bool looped) const {
        auto file = ReadChecked(m_path, m_device->bytesPerSecond);
        if (!file) return nullptr;
        std::string error;
        auto stream = SoundStream::Open(std::move(file->first), looped, m_device->output, error);
        if (!stream) Log::Error("sound: cannot stream " + m_path + ": " + error);
        return stream;
    }

private:
    Mix_Chunk* Decode() const {
        auto file = ReadChecked(m_path, m_device->bytesPerSecond);
        if (!file) return nullptr;
        auto& [bytes, header] = *file;
        // The WAV reader allocates what the data chunk claims: a streamed or cut file claims only what it
        // holds (said when the clip was first read).
        if (header.dataClaimsMore)
            for (int i = 0; i < 4; ++i)
                bytes[header.dataLengthAt + static_cast<size_t>(i)] =
                    static_cast<char>((header.dataHeld >> (8 * i)) & 0xFF);
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::Error("sound: cannot decode " + m_path + ": " + Mix_GetError());
            return nullptr;
        }
        if (chunk->alen > SdlSoundSystem::kMaxDecodedBytes) {
            Log::Error("sound: cannot load " + m_path + ": " + std::to_string(chunk->alen) +
                       " bytes decoded is over the cap of " +
                       std::to_string(SdlSoundSystem::kMaxDecodedBytes));
            Mix_FreeChunk(chunk);
            return nullptr;
        }
        return chunk;
    }

    std::string m_path;
    // Decoded on the main thread only, before any channel plays it.
    mutable Mix_Chunk* m_chunk = nullptr;
    mutable bool m_failed = false;
    std::shared_ptr<SdlSoundSystem::Device> m_device;
};

class SdlPlayer : public SoundPlayer {
public:
    explicit SdlPlayer(std::shared_ptr<SdlSoundSystem::Device> device)
        : m_device(std::move(device)), m_id(m_device->nextPlayer++) {}
    ~SdlPlayer() override { Stop(); }

    void SetClip(SoundClipPtr clip) override {
        // Stop comes first, since replacing m_clip may free the chunk that is still playing.
        Stop();
        m_clip = std::move(clip);
    }
    const SoundClipPtr& Clip() const override { return m_clip; }

    void Play() override { Start(false); }
    void PlayLooped() override { Start(true); }

    void Stop() override {
        if (m_device->Holds(m_channel, m_id)) {
            Mix_HaltChannel(m_channel);
            m_device->owner[static_cast<size_t>(m_channel)] = 0;
        }
        m_channel = -1;
        m_stream.reset();
    }

    bool IsPlaying() const override {
        return m_device->Holds(m_channel, m_id) && Mix_Playing(m_channel) != 0 &&
               !(m_stream && m_stream->Finished());
    }
    float Volume() const override { return m_volume; }
    void SetVolume(float volume) override {
        m_volume = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
        if (m_device->Holds(m_channel, m_id)) Mix_Volume(m_channel, MixVolume());
    }

private:
    // Scales to the mixer's 0 to 128 range: 0.5 gives 64.
    int MixVolume() const { return static_cast<int>(std::lround(m_volume * MIX_MAX_VOLUME)); }

    void Start(bool looped) {
        Stop();
        const auto* clip = dynamic_cast<const SdlClip*>(m_clip.get());
        if (!clip) return;
        if (clip->Streams()) {
            m_stream = clip->OpenStream(looped);
            if (m_stream) m_channel = m_device->StreamOn(m_stream, m_id);
        } else {
            if (!clip->IsDecoded()) ++m_device->decodedAtPlay;
            if (Mix_Chunk* chunk = clip->Chunk()) m_channel = m_device->PlayOn(chunk, m_id, looped);
        }
        if (m_channel >= 0) Mix_Volume(m_channel, MixVolume());
    }

    std::shared_ptr<SdlSoundSystem::Device> m_device;
    uint64_t m_id;
    SoundClipPtr m_clip;
    int m_channel = -1;
    // The stream a streamed clip plays from, while it plays; the channel's effect holds it too.
    std::shared_ptr<SoundStream> m_stream;
    float m_volume = 1.f;
};

}  // namespace

SdlSoundSystem::SdlSoundSystem(std::string contentRoot, float streamLongerThan)
    : m_contentRoot(std::move(contentRoot)), m_streamLongerThan(streamLongerThan) {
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
    m_device->output = {freq, format, channels};
    m_device->silence.assign(
        static_cast<size_t>(kCarrierFrames) * static_cast<size_t>(channels) * (SDL_AUDIO_BITSIZE(format) / 8),
        0);
    m_device->carrier =
        Mix_QuickLoad_RAW(m_device->silence.data(), static_cast<Uint32>(m_device->silence.size()));
}

SdlSoundSystem::~SdlSoundSystem() = default;

SoundClipPtr SdlSoundSystem::LoadFile(const SoundFile& file) {
    auto checked = ReadChecked(file.path, m_device->bytesPerSecond);
    if (!checked) return nullptr;
    const auto& [bytes, header] = *checked;
    WavData wav;
    const bool ogg = header.format == SoundFormat::OggVorbis;
    const std::optional<float> seconds = ogg ? OggDuration(bytes) : WavDuration(bytes, &wav);
    if (!seconds) {
        Log::Error("sound: cannot load " + file.path + ": its length cannot be read from its header");
        return nullptr;
    }
    if (header.dataClaimsMore) Log::Warning(ShortWavDataLine(file.path, header.dataClaimed, header.dataHeld));
    return std::make_shared<SdlClip>(file.name, *seconds, ogg && *seconds > m_streamLongerThan, file.path,
                                     m_device);
}

SoundClipPtr SdlSoundSystem::LoadClip(const std::string& folder, const std::string& name) {
    // Cached clips are shared between callers. Failed loads are not cached, so asking again
    // retries the file.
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
    // Going through LoadClip reuses cached clips; files that fail to load are left out of the
    // result.
    for (const SoundFile& f : FindSoundFiles(m_contentRoot, folder))
        if (SoundClipPtr c = LoadClip(folder, f.name)) out.push_back(std::move(c));
    return out;
}

std::unique_ptr<SoundPlayer> SdlSoundSystem::CreatePlayer() {
    // Callers get null when there is no audio device.
    if (!m_device) return nullptr;
    return std::make_unique<SdlPlayer>(m_device);
}

void SdlSoundSystem::Prepare(const std::vector<SoundClipPtr>& clips) {
    for (const SoundClipPtr& clip : clips)
        if (const auto* sdl = dynamic_cast<const SdlClip*>(clip.get()); sdl && !sdl->Streams()) sdl->Chunk();
}

bool SdlSoundSystem::IsDecoded(const SoundClip& clip) {
    const auto* sdl = dynamic_cast<const SdlClip*>(&clip);
    return sdl && sdl->IsDecoded();
}

int SdlSoundSystem::DecodedAtPlay() const {
    return m_device ? m_device->decodedAtPlay : 0;
}

void SdlSoundSystem::SetPaused(bool paused) {
    if (!m_device || m_device->paused == paused) return;
    // PlayOn reads this flag for sounds started during the pause.
    m_device->paused = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace platform::sdl
