// Sound clips and the players that play them, as the audio layer above sees them. A backend's ISoundSystem
// knows the clips of the resource folders under content/sounds/ from their files' headers and makes players;
// a clip is decoded only when it is readied (Prepare) or first played, and a long one is never decoded whole
// but plays from its file as it goes. Clips are shared: a player keeps its clip alive. A player belongs to
// whoever made it and may outlive the sound system safely.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

// An OGG Vorbis clip longer than this, in seconds, plays from its file as it goes (music); every other clip
// is decoded whole into memory before it plays (effects), which is what Prepare does ahead of time.
inline constexpr float kStreamLongerThan = 5.f;

// A known sound asset: its name (the file name without extension), its length in seconds, and whether it
// plays from its file as it goes rather than decoded whole.
class SoundClip {
public:
    virtual ~SoundClip() = default;
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    const std::string& Name() const { return m_name; }
    float Duration() const { return m_duration; }
    bool Streams() const { return m_streams; }

protected:
    SoundClip(std::string name, float duration, bool streams = false)
        : m_name(std::move(name)), m_duration(duration), m_streams(streams) {}

private:
    std::string m_name;
    float m_duration;
    bool m_streams;
};

using SoundClipPtr = std::shared_ptr<const SoundClip>;

// One playback source: a clip, play, stop, whether it plays, and a volume kept within 0..1.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Sets the clip, or clears it with none; what was playing stops.
    virtual void SetClip(SoundClipPtr clip) = 0;
    virtual const SoundClipPtr& Clip() const = 0;
    // Plays the clip once from its start (restarting it when it plays already); nothing without a clip.
    virtual void Play() = 0;
    // Plays the clip from its start over and over, each time straight on from the last sample of the one
    // before (no gap at the wrap), until it is stopped; it counts as playing all the while.
    virtual void PlayLooped() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual float Volume() const = 0;
    // Values outside 0..1 are clamped into it.
    virtual void SetVolume(float volume) = 0;
};

class ISoundSystem {
public:
    virtual ~ISoundSystem() = default;

    // Every clip stored under the resource folder content/sounds/<folder>/ (WAV and OGG), ordered by name,
    // known from its file's header: nothing is decoded yet. A missing folder answers none; a file whose
    // header does not hold is logged and left out.
    virtual std::vector<SoundClipPtr> LoadFolder(const std::string& folder) = 0;
    // One clip of a folder by its name without extension, or none (logged).
    virtual SoundClipPtr LoadClip(const std::string& folder, const std::string& name) = 0;
    // Readies clips to start at once when played: each one that does not stream is decoded now, once (it
    // stays decoded while the clip lives); a streamed one needs nothing ahead. A clip played unreadied is
    // decoded by its first play, which then waits on it. A clip that fails to decode is logged and stays
    // silent.
    virtual void Prepare(const std::vector<SoundClipPtr>& clips) { (void)clips; }
    virtual std::unique_ptr<SoundPlayer> CreatePlayer() = 0;
    // Holds every sound where it is (a hidden window), or lets them go on. A paused sound still counts as
    // playing, so nothing that waits for it to end moves on meanwhile. A system without output has nothing
    // to hold.
    virtual void SetPaused(bool paused) { (void)paused; }
};

// A sound file found in a resource folder.
struct SoundFile {
    std::string name;  // file name without extension: the clip's name
    std::string path;
};

// A resource folder or clip name stays inside content/sounds: no empty parts, no "." or "..", no backslash.
inline bool IsPlainSoundPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part.front() == '.') return false;
        start = slash + 1;
    }
    return true;
}

// What both sound systems say of a WAV whose data chunk claims more than the file holds (cut short, or
// written as a stream): the clip keeps the sound that is there.
inline std::string ShortWavDataLine(const std::string& path, uint64_t claimed, uint64_t held) {
    return "sound: " + path + ": its WAV data claims " + std::to_string(claimed) +
           " bytes but the file holds " + std::to_string(held) + "; the clip is the sound it holds";
}

// The WAV and OGG files of content/sounds/<folder>/, ordered by clip name; when two files share a name the
// WAV one is taken. Answers none for a folder that does not exist or is not a plain path.
inline std::vector<SoundFile> FindSoundFiles(const std::string& contentRoot, const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<SoundFile> out;
    if (!IsPlainSoundPath(folder)) return out;
    std::error_code ec;
    const fs::path dir = fs::path(contentRoot) / "sounds" / folder;
    if (!fs::is_directory(dir, ec)) return out;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string ext = it->path().extension().string();
        const bool wav = ext == ".wav" || ext == ".WAV";
        const bool ogg = ext == ".ogg" || ext == ".OGG";
        if (!wav && !ogg) continue;
        const std::string name = it->path().stem().string();
        if (name.empty() || name.front() == '.') continue;
        auto same = std::find_if(out.begin(), out.end(), [&](const SoundFile& f) { return f.name == name; });
        if (same == out.end()) {
            out.push_back({name, it->path().string()});
        } else if (wav) {
            same->path = it->path().string();
        }
    }
    std::sort(out.begin(), out.end(), [](const SoundFile& a, const SoundFile& b) { return a.name < b.name; });
    return out;
}

}  // namespace platform
