#include "platform/headless/headless_sound.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/services/bounded_file.h"
#include "platform/services/log.h"

namespace platform::headless {

namespace {

class HeadlessClip : public SoundClip {
public:
    HeadlessClip(std::string name, float duration) : SoundClip(std::move(name), duration) {}
};

uint32_t Le32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

uint16_t Le16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

uint64_t Le64(std::string_view b, size_t at) {
    return static_cast<uint64_t>(Le32(b, at)) | (static_cast<uint64_t>(Le32(b, at + 4)) << 32);
}

// The whole file when it is a regular file within the cap; never waits on a FIFO or device.
std::optional<std::string> ReadCapped(const std::string& path, size_t cap, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = std::string("cannot open it: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
    } else if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > cap) {
        error = "file of " + std::to_string(static_cast<long long>(st.st_size)) +
                " bytes is over the cap of " + std::to_string(cap);
    } else {
        const size_t size = static_cast<size_t>(st.st_size);
        std::string read;
        int err = 0;
        if (ReadOpenFileUpTo(fd, size, size, read, err) && read.size() == size)
            bytes = std::move(read);
        else
            error = "cannot read it";
    }
    ::close(fd);
    return bytes;
}

}  // namespace

struct HeadlessSoundSystem::PlayerState {
    std::shared_ptr<std::map<std::string, int>> starts;
    SoundClipPtr clip;
    bool playing = false;
    float elapsed = 0.f;
    float volume = 1.f;
};

namespace {

class HeadlessPlayer : public SoundPlayer {
public:
    explicit HeadlessPlayer(std::shared_ptr<HeadlessSoundSystem::PlayerState> state)
        : m_state(std::move(state)) {}

    void SetClip(SoundClipPtr clip) override {
        m_state->playing = false;
        m_state->clip = std::move(clip);
    }
    const SoundClipPtr& Clip() const override { return m_state->clip; }
    void Play() override {
        if (!m_state->clip) return;
        m_state->elapsed = 0.f;
        m_state->playing = true;
        if (m_state->starts) ++(*m_state->starts)[m_state->clip->Name()];
    }
    void Stop() override { m_state->playing = false; }
    bool IsPlaying() const override { return m_state->playing; }
    float Volume() const override { return m_state->volume; }
    void SetVolume(float volume) override { m_state->volume = std::clamp(volume, 0.f, 1.f); }

private:
    std::shared_ptr<HeadlessSoundSystem::PlayerState> m_state;
};

}  // namespace

HeadlessSoundSystem::HeadlessSoundSystem(std::string contentRoot) : m_contentRoot(std::move(contentRoot)) {}

std::optional<float> HeadlessSoundSystem::WavDuration(std::string_view b, WavData* data) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = Le32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) return std::nullopt;
            byteRate = Le32(b, body + 8);
            const uint16_t channels = Le16(b, body + 2);
            if (byteRate == 0 || channels == 0) return std::nullopt;
        } else if (id == "data") {
            if (byteRate == 0) return std::nullopt;
            // A streamed or truncated file may claim more data than it holds: count what is there.
            const uint64_t held = std::min<uint64_t>(size, b.size() - body);
            if (data) *data = {size, held};
            return static_cast<float>(static_cast<double>(held) / byteRate);
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
        if (at < body) break;
    }
    return std::nullopt;
}

std::optional<float> HeadlessSoundSystem::OggDuration(std::string_view b) {
    // The first page carries the Vorbis identification header: "\x01vorbis", version, channels, rate.
    if (b.size() < 28 || b.substr(0, 4) != "OggS") return std::nullopt;
    const size_t segments = static_cast<uint8_t>(b[26]);
    const size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b.substr(packet, 7) != std::string_view("\x01vorbis", 7))
        return std::nullopt;
    const uint32_t rate = Le32(b, packet + 12);
    if (rate == 0) return std::nullopt;
    // The last page's granule position is the total sample count.
    for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
        if (b.substr(at, 4) == "OggS" && at + 14 <= b.size()) {
            const uint64_t granule = Le64(b, at + 6);
            if (granule != ~0ull) return static_cast<float>(static_cast<double>(granule) / rate);
        }
        if (at == 0) break;
    }
    return std::nullopt;
}

SoundClipPtr HeadlessSoundSystem::LoadFile(const SoundFile& file) {
    std::string error;
    const auto bytes = ReadCapped(file.path, kMaxFileBytes, error);
    if (!bytes) {
        Log::Error("sound: cannot read " + file.path + ": " + error);
        return nullptr;
    }
    WavData wav;
    std::optional<float> seconds = WavDuration(*bytes, &wav);
    if (!seconds) seconds = OggDuration(*bytes);
    if (!seconds) {
        Log::Error("sound: " + file.path + " is not a WAV or OGG Vorbis file");
        return nullptr;
    }
    if (!(*seconds <= kMaxSeconds)) {
        Log::Error("sound: cannot load " + file.path + ": a clip of " + std::to_string(*seconds) +
                   " s is over the cap of " + std::to_string(kMaxSeconds) + " s");
        return nullptr;
    }
    if (wav.held < wav.claimed) Log::Warning(ShortWavDataLine(file.path, wav.claimed, wav.held));
    return std::make_shared<HeadlessClip>(file.name, *seconds);
}

std::vector<SoundClipPtr> HeadlessSoundSystem::LoadFolder(const std::string& folder) {
    std::vector<SoundClipPtr> out;
    std::vector<std::string> names;
    for (const SoundFile& f : FindSoundFiles(m_contentRoot, folder)) names.push_back(f.name);
    for (const auto& [key, clip] : m_registered)
        if (key.first == folder) names.push_back(key.second);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::string& n : names)
        if (SoundClipPtr c = LoadClip(folder, n)) out.push_back(std::move(c));
    return out;
}

SoundClipPtr HeadlessSoundSystem::LoadClip(const std::string& folder, const std::string& name) {
    const auto key = std::make_pair(folder, name);
    if (auto it = m_registered.find(key); it != m_registered.end()) return it->second;
    if (auto it = m_clips.find(key); it != m_clips.end()) return it->second;
    for (const SoundFile& f : FindSoundFiles(m_contentRoot, folder))
        if (f.name == name) {
            SoundClipPtr clip = LoadFile(f);
            if (clip) m_clips[key] = clip;
            return clip;
        }
    Log::Error("sound: no clip \"" + name + "\" in sounds/" + folder);
    return nullptr;
}

void HeadlessSoundSystem::RegisterClip(const std::string& folder, const std::string& name, float seconds) {
    m_registered[{folder, name}] = std::make_shared<HeadlessClip>(name, std::max(0.f, seconds));
}

std::unique_ptr<SoundPlayer> HeadlessSoundSystem::CreatePlayer() {
    auto state = std::make_shared<PlayerState>();
    state->starts = m_starts;
    std::erase_if(m_players, [](const std::weak_ptr<PlayerState>& p) { return p.expired(); });
    m_players.push_back(state);
    return std::make_unique<HeadlessPlayer>(std::move(state));
}

void HeadlessSoundSystem::Step(float dt) {
    if (m_paused) return;
    for (const auto& weak : m_players) {
        auto p = weak.lock();
        if (!p || !p->playing) continue;
        p->elapsed += dt;
        if (!p->clip || p->elapsed >= p->clip->Duration()) p->playing = false;
    }
    std::erase_if(m_players, [](const std::weak_ptr<PlayerState>& p) { return p.expired(); });
}

int HeadlessSoundSystem::StartCount(const std::string& clipName) const {
    auto it = m_starts->find(clipName);
    return it != m_starts->end() ? it->second : 0;
}

int HeadlessSoundSystem::PlayingCount() const {
    int n = 0;
    for (const auto& weak : m_players)
        if (auto p = weak.lock(); p && p->playing) ++n;
    return n;
}

}  // namespace platform::headless
