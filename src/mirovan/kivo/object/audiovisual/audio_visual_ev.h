// The receiver of the audio-visual component: a tween of the object to play or stop, sounds to play with
// it, and the event sent once the tween is over. Plain configuration data held by the component.
#pragma once

#include <string>
#include <vector>

#include "mirovan/audio/audio_data.h"
#include "mirovan/kivo/object/core/event_records.h"

namespace Mirovan::Kivo {

// A tween registered on the object's tween chainer, by id; empty names none.
struct TweenableData {
    std::string m_tweenId;
    bool m_shouldStop = false;

    template <class V>
    void Fields(V& f) {
        f("m_tweenId", m_tweenId);
        f("m_shouldStop", m_shouldStop);
    }
};

class AudioVisualEv : public BaseReceiverEv {
public:
    TweenableData m_tween;
    std::vector<Audio::SfxData> m_sfxs;
    TweenSenderEv m_onDoneTweenEv;

    template <class V>
    void Fields(V& f) {
        BaseReceiverEv::Fields(f);
        f("m_tween", m_tween);
        f("m_sfxs", m_sfxs);
        f("m_onDoneTweenEv", m_onDoneTweenEv);
    }
};

}  // namespace Mirovan::Kivo
