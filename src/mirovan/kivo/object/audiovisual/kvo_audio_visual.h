// Plays a named tween of its object and a set of sound effects in answer to events, reports when the
// tween is over, and keeps the name of the last tween it played in its object's save record, so that a
// reloaded scene shows the object as that tween left it. The tweens belong to the object's chainer, the
// sound-effect manager to the engine.
#pragma once

#include <string>
#include <vector>

#include "mirovan/kivo/object/audiovisual/audio_visual_ev.h"
#include "mirovan/kivo/object/core/kvo_component.h"

namespace Mirovan::Audio {
class SfxManager;
}

namespace Mirovan::Kivo {

class KvoAudioVisual : public KvoComponentActive {
public:
    std::vector<AudioVisualEv> m_audioVisualEvs;
    std::vector<std::string> m_onStartTweenIds;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_audioVisualEvs", m_audioVisualEvs);
        f("m_onStartTweenIds", m_onStartTweenIds);
    }

    // Finds the sound-effect manager and plays the start tweens.
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // The first matching receiver plays; true when one matched.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    // Replays the last tween saved and jumps every tween of the object to its end: no sound, no event.
    void OnLoaded() override;

    void PlayAudioVisual(const AudioVisualEv& ev);

private:
    Audio::SfxManager* m_sfxManager = nullptr;
};

}  // namespace Mirovan::Kivo
