/*
 * Turns one sound folder into the map in which the managers look up clips by name.
 */
#include "mirovan/audio/clip_loading.h"

#include "platform/services/log.h"
#include "platform/services/services.h"

namespace Mirovan::Audio::detail {

std::map<std::string, platform::SoundClipPtr> LoadSoundClips(const std::string& path,
                                                             const std::string& manager) {
    std::map<std::string, platform::SoundClipPtr> clips;
    platform::ISoundSystem* system = platform::Services::Get().sound;
    if (!system) {
        platform::Log::Warning(manager + ": no sound system, the clips of sounds/" + path +
                               " are not loaded");
        return clips;
    }
    // Null clips are skipped, and emplace keeps the first of two clips with the same name.
    // std::move is only a cast, so Name() still reads a valid pointer here.
    for (platform::SoundClipPtr& clip : system->LoadFolder(path))
        if (clip) clips.emplace(clip->Name(), std::move(clip));
    if (clips.empty()) platform::Log::Error(manager + ": no sound clips in sounds/" + path);
    return clips;
}

}  // namespace Mirovan::Audio::detail
