// The background-music manager: one CSound player and one playlist per scene build index. A scene change
// to another playlist lowers the volume by 1 a second until it is silent, then begins that playlist, which
// plays its entries in order and starts over after the last. The player lives in the manager's own subtree
// (the audio system's template) and is held through a node handle; the clips are held by shared pointer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "mirovan/audio/audio_data.h"
#include "mirovan/audio/audio_manager.h"
#include "mirovan/audio/sound.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_node.h"
#include "platform/services/sound.h"

namespace Mirovan::Audio {

class BgmManager : public platform::Component, public IAudioManager {
public:
    platform::CompRef<CSound> m_sourceSound;
    // One playlist per scene build index.
    std::vector<BgmLevelsData> m_bgms;
    // Resource folder of the clips, under content/sounds/.
    std::string m_path;

    template <class V>
    void Fields(V& f) {
        f("m_sourceSound", m_sourceSound);
        f("m_bgms", m_bgms);
        f("m_path", m_path);
    }

    void InitAudioManager() override;
    // A scene with the same playlist index, or without a playlist, keeps what plays.
    void OnChangeScene(int level) override;
    void UpdateAudio(float dt) override;
    float Volume() const override;
    void SetVolume(float volume) override;

    // Starts an entry, after a fade-out to silence when the player is audible now.
    void Play(const BgmLevelData& bgmData);
    void Fade(AudioFadeType fadeType, float fadeSpeed);
    // Silences the music until the next change to another playlist.
    void Stop();
    // Fades the music out at the music's fade speed and then frees the player, for a scene whose music is
    // not this manager's. The next scene with a playlist starts it from its first entry, also when it is
    // the playlist that played before.
    void FadeAway();
    // Whether the scene of this build index has music of its own here.
    bool HasPlaylist(int level) const;

    int BgmIndex() const { return m_bgmIndex; }
    int BgmCount() const { return m_bgmCount; }
    bool IsMute() const { return m_isMute; }
    // The player, or none when it is missing or gone.
    CSound* Source() const;
    const std::map<std::string, platform::SoundClipPtr>& SoundClips() const { return m_soundClips; }

private:
    void StartEntry(const BgmLevelData& bgmData, const platform::SoundClipPtr& clip);

    std::map<std::string, platform::SoundClipPtr> m_soundClips;
    int m_bgmIndex = -1;
    int m_bgmCount = 0;
    bool m_isMute = false;
    bool m_isFadedAway = false;
    platform::NodeHandle m_sourceNode;
};

}  // namespace Mirovan::Audio
