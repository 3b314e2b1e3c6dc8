/*
 * Simulates playback by finding a clip's length and letting frame time run it down. LoadClip
 * supplies a registered, cached or newly read clip; a HeadlessPlayer marks its PlayerState as
 * playing, and Step advances that state until the clip runs out. The player owns the state while
 * the system holds a weak reference to it. Starts and decodes go into a Ledger owned by both
 * sides, so a player can still be used once the system is gone, though its time then stands still.
 */
#include "platform/headless/headless_sound.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <set>

#include "platform/services/bounded_file.h"
#include "platform/services/log.h"
#include "platform/services/sound_length.h"

namespace platform::headless {

namespace {

// Carries no samples: name, length and the streaming flag are enough here.
class HeadlessClip : public SoundClip {
public:
    HeadlessClip(std::string name, float duration, bool streams)
        : SoundClip(std::move(name), duration, streams) {}
};

// The whole file when it is a regular file within the cap; never waits on a FIFO or device.
std::optional<std::string> ReadCapped(const std::string& path, size_t cap, std::string& error) {
    struct stat st {};
    // Checked before opening, because merely opening a device can have effects.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    // The path may have come to name something else since the stat; O_NONBLOCK keeps the open from
    // waiting on a FIFO in that case.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = std::string("cannot open it: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    // Asked again of the descriptor itself, which can no longer change its file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
    } else if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > cap) {
        error = "file of " + std::to_string(static_cast<long long>(st.st_size)) +
                " bytes is over the cap of " + std::to_string(cap);
    } else {
        const size_t size = static_cast<size_t>(st.st_size);
        std::string read;
        int err = 0;
        // A file that shrank after fstat yields fewer bytes and is refused, so no length is taken
        // from a partial read.
        if (ReadOpenFileUpTo(fd, size, size, read, err) && read.size() == size)
            bytes = std::move(read);
        else
            error = "cannot read it";
    }
    ::close(fd);
    return bytes;
}

}  // namespace

// What the players did, kept apart from the system so that a player may outlive it.
struct HeadlessSoundSystem::Ledger {
    // Keyed by clip name alone, so clips of the same name in different folders share a count.
    std::map<std::string, int> starts;
    // The clips a window's sound would hold decoded now.
    std::set<const SoundClip*> decoded;
    std::vector<std::string> decodedNames;
    int startsThatWaited = 0;

    // Clips are told apart by address, not by name; a clip already in the set adds no second entry
    // to decodedNames.
    void Decode(const SoundClip& clip) {
        if (clip.Streams() || !decoded.insert(&clip).second) return;
        decodedNames.push_back(clip.Name());
    }
};

// One player's state, changed by the player's calls and by Step.
struct HeadlessSoundSystem::PlayerState {
    std::shared_ptr<Ledger> ledger;
    SoundClipPtr clip;
    bool playing = false;
    bool looped = false;
    float elapsed = 0.f;
    float volume = 1.f;
};

namespace {

class HeadlessPlayer : public SoundPlayer {
public:
    explicit HeadlessPlayer(std::shared_ptr<HeadlessSoundSystem::PlayerState> state)
        : m_state(std::move(state)) {}

    // Changing the clip ends the current play; the elapsed time is reset by the next Start.
    void SetClip(SoundClipPtr clip) override {
        m_state->playing = false;
        m_state->clip = std::move(clip);
    }
    const SoundClipPtr& Clip() const override { return m_state->clip; }
    void Play() override { Start(false); }
    void PlayLooped() override { Start(true); }
    void Stop() override { m_state->playing = false; }
    bool IsPlaying() const override { return m_state->playing; }
    float Volume() const override { return m_state->volume; }
    void SetVolume(float volume) override { m_state->volume = std::clamp(volume, 0.f, 1.f); }

private:
    // Starting during a play begins again from zero and counts as another start. Without a clip
    // nothing is counted.
    void Start(bool looped) {
        if (!m_state->clip) return;
        m_state->elapsed = 0.f;
        m_state->playing = true;
        m_state->looped = looped;
        HeadlessSoundSystem::Ledger& ledger = *m_state->ledger;
        ++ledger.starts[m_state->clip->Name()];
        // Tested before Decode adds the clip, so a clip readied by Prepare, or played before, does
        // not count as waiting.
        if (!m_state->clip->Streams() && !ledger.decoded.count(m_state->clip.get())) {
            ++ledger.startsThatWaited;
            ledger.Decode(*m_state->clip);
        }
    }

    std::shared_ptr<HeadlessSoundSystem::PlayerState> m_state;
};

}  // namespace

HeadlessSoundSystem::HeadlessSoundSystem(std::string contentRoot)
    : m_contentRoot(std::move(contentRoot)), m_ledger(std::make_shared<Ledger>()) {}

SoundClipPtr HeadlessSoundSystem::LoadFile(const SoundFile& file) {
    std::string error;
    const auto bytes = ReadCapped(file.path, kMaxFileBytes, error);
    if (!bytes) {
        Log::Error("sound: cannot read " + file.path + ": " + error);
        return nullptr;
    }
    WavData wav;
    // WAV is tried first; OGG is tried when that yields no length.
    std::optional<float> seconds = WavDuration(*bytes, &wav);
    const bool ogg = !seconds;
    if (ogg) seconds = OggDuration(*bytes);
    if (!seconds) {
        Log::Error("sound: " + file.path + " is not a WAV or OGG Vorbis file");
        return nullptr;
    }
    // Written as a negation so that a NaN length is refused too; a plain "greater than" would let
    // it through.
    if (!(*seconds <= kMaxSeconds)) {
        Log::Error("sound: cannot load " + file.path + ": a clip of " + std::to_string(*seconds) +
                   " s is over the cap of " + std::to_string(kMaxSeconds) + " s");
        return nullptr;
    }
    if (wav.held < wav.claimed) Log::Warning(ShortWavDataLine(file.path, wav.claimed, wav.held));
    // A WAV does not stream however long it is; an OGG does once it passes the threshold.
    return std::make_shared<HeadlessClip>(file.name, *seconds, ogg && *seconds > kStreamLongerThan);
}

std::vector<SoundClipPtr> HeadlessSoundSystem::LoadFolder(const std::string& folder) {
    std::vector<SoundClipPtr> out;
    std::vector<std::string> names;
    for (const SoundFile& f : FindSoundFiles(m_contentRoot, folder)) names.push_back(f.name);
    for (const auto& [key, clip] : m_registered)
        if (key.first == folder) names.push_back(key.second);
    // unique drops just neighbouring duplicates, hence the sort. A name both registered and on
    // disk then appears once, and LoadClip answers the registered clip. The sort also keeps the
    // result independent of the order files are found in.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::string& n : names)
        if (SoundClipPtr c = LoadClip(folder, n)) out.push_back(std::move(c));
    return out;
}

SoundClipPtr HeadlessSoundSystem::LoadClip(const std::string& folder, const std::string& name) {
    const auto key = std::make_pair(folder, name);
    // Registered clips come before the cache, so registering a name takes effect even after its
    // file was loaded.
    if (auto it = m_registered.find(key); it != m_registered.end()) return it->second;
    if (auto it = m_clips.find(key); it != m_clips.end()) return it->second;
    for (const SoundFile& f : FindSoundFiles(m_contentRoot, folder))
        if (f.name == name) {
            SoundClipPtr clip = LoadFile(f);
            // Failures are not cached: the next call reads the file again and logs again.
            if (clip) m_clips[key] = clip;
            return clip;
        }
    Log::Error("sound: no clip \"" + name + "\" in sounds/" + folder);
    return nullptr;
}

void HeadlessSoundSystem::RegisterClip(const std::string& folder, const std::string& name, float seconds) {
    // A negative length becomes 0.
    const float length = std::max(0.f, seconds);
    m_registered[{folder, name}] = std::make_shared<HeadlessClip>(name, length, length > kStreamLongerThan);
}

void HeadlessSoundSystem::Prepare(const std::vector<SoundClipPtr>& clips) {
    for (const SoundClipPtr& clip : clips)
        if (clip) m_ledger->Decode(*clip);
}

std::unique_ptr<SoundPlayer> HeadlessSoundSystem::CreatePlayer() {
    auto state = std::make_shared<PlayerState>();
    state->ledger = m_ledger;
    // Drops players that are gone, so the list does not grow when Step is not called.
    std::erase_if(m_players, [](const std::weak_ptr<PlayerState>& p) { return p.expired(); });
    m_players.push_back(state);
    return std::make_unique<HeadlessPlayer>(std::move(state));
}

void HeadlessSoundSystem::Step(float dt) {
    if (m_paused) return;
    for (const auto& weak : m_players) {
        // The lock keeps the state alive while it is being advanced.
        auto p = weak.lock();
        if (!p || !p->playing) continue;
        p->elapsed += dt;
        if (!p->clip) {
            p->playing = false;
            continue;
        }
        const float length = p->clip->Duration();
        // A looped play wraps and begins again within the same step; an empty clip has nothing to loop.
        while (p->looped && length > 0.f && p->elapsed >= length) {
            // Subtracting keeps the overshoot: a 0.5 s loop at 0.4 s, stepped by 1.2 s, reaches
            // 1.6 s, wraps three times to 0.1 s and counts three more starts.
            p->elapsed -= length;
            ++p->ledger->starts[p->clip->Name()];
        }
        // A loop with a positive length is below it by now, so this ends single plays and empty
        // clips.
        if (p->elapsed >= length) p->playing = false;
    }
    std::erase_if(m_players, [](const std::weak_ptr<PlayerState>& p) { return p.expired(); });
}

int HeadlessSoundSystem::StartCount(const std::string& clipName) const {
    // find, unlike operator[], adds no entry for an unknown name.
    auto it = m_ledger->starts.find(clipName);
    return it != m_ledger->starts.end() ? it->second : 0;
}

std::vector<std::string> HeadlessSoundSystem::DecodedClips() const {
    std::vector<std::string> names = m_ledger->decodedNames;
    std::sort(names.begin(), names.end());
    return names;
}

int HeadlessSoundSystem::StartsThatWaited() const {
    return m_ledger->startsThatWaited;
}

// Paused players still count, since pausing leaves their playing flag set.
int HeadlessSoundSystem::PlayingCount() const {
    int n = 0;
    for (const auto& weak : m_players)
        if (auto p = weak.lock(); p && p->playing) ++n;
    return n;
}

}  // namespace platform::headless
