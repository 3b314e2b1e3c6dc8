// The sound-effect manager: plays named clips of one resource folder on a fixed pool of CSound players.
// An inactive player node is a free player. The pool's nodes live in the manager's own subtree (the
// audio system's template); the manager holds them through node handles, the clips by shared pointer.
// Sound effects go on across scene changes.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mirovan/audio/audio_data.h"
#include "mirovan/audio/audio_manager.h"
#include "mirovan/audio/sound.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_node.h"
#include "platform/services/sound.h"

namespace Mirovan::Audio {

class SfxManager : public platform::Component, public IAudioManager {
public:
    // The pool of players.
    std::vector<platform::CompRef<CSound>> m_sources;
    // Resource folder of the clips, under content/sounds/.
    std::string m_path;

    // Copies of one effect that may sound at once (0: any number); a further play ends the oldest first,
    // so rapid taps stay heard without piling up into clipping.
    int32_t m_maxCopies = 0;
    // The effects' share of the volume, under the music's (endless plays and FadeInByName, at full volume):
    // a few effects together stay below full scale.
    float m_effectsGain = 1.f;

    template <class V>
    void Fields(V& f) {
        f("m_sources", m_sources);
        f("m_path", m_path);
        f("m_maxCopies", m_maxCopies);
        f("m_effectsGain", m_effectsGain);
    }

    // Knows the folder's clips (none decoded yet) and frees every pooled player.
    void InitAudioManager() override;
    // Decodes the clips the loaded scene names, so that its first sounds start at once; what plays goes on.
    void OnChangeScene(int) override;
    // Every player of the pool, free ones included.
    void UpdateAudio(float dt) override;
    // The volume last set (full volume before any is set).
    float Volume() const override { return m_volume; }
    // Applies at once to every player, playing ones included.
    void SetVolume(float volume) override;

    // Starts one clip on a free player. loopCount is the number of plays here (1 is a single play); below
    // zero it repeats until it is stopped. An unknown name or a full pool drops the request silently.
    void PlaySound(const std::string& soundClipName, int loopCount, float delay = 0.f, bool isFade = false,
                   SoundCallback onStopCallback = {});
    // Plays (with one play more than the record's extra repetitions) or stops by a record.
    void PlaySound(const SfxData& sfxData);
    void PlaySound(const std::vector<SfxData>& sfxs);
    void StopAllAudio();
    // Stops every player of that clip, playing or still waiting out its delay. With isFade each fades out
    // at delay volume units per second first (a speed that is not positive stops at once).
    void StopAudioByName(const std::string& soundClipName, bool isFade, float delay);
    // Brings a clip back at fadeSpeed volume units per second: every player of it, playing, waiting or
    // fading out to a stop, rises to the volume again; when none has it, it starts on a free player from
    // silence with loopCount plays (as PlaySound counts them). False when it could not start.
    bool FadeInByName(const std::string& soundClipName, float fadeSpeed, int loopCount);
    // Decodes these clips now, for sounds that code chooses rather than a scene names (unknown names are
    // passed over), so that they too start at once when played.
    void PrepareSounds(const std::vector<std::string>& soundClipNames);
    // Playing now; a sound waiting out its delay is not playing yet.
    bool IsSoundPlaying(const std::string& soundClipName) const;
    // The first free player in pool order, made busy; none when all are busy.
    CSound* GetAvailableSound();

    const std::map<std::string, platform::SoundClipPtr>& SoundClips() const { return m_soundClips; }
    // The live players of the pool, in order.
    std::vector<CSound*> Sources() const;

private:
    std::map<std::string, platform::SoundClipPtr> m_soundClips;
    float m_volume = 1.f;
    std::vector<std::pair<platform::NodeHandle, CSound*>> m_pool;
    // Players started as music (endless, or through FadeInByName), which keep the full volume.
    std::vector<const CSound*> m_music;
    // Effects in the order they were started, oldest first.
    std::vector<const CSound*> m_effectOrder;

    float GainOf(const CSound* sound) const;
    // Ends the oldest copies of the clip until one more may start.
    void MakeRoomFor(const std::string& soundClipName);
};

}  // namespace Mirovan::Audio
