// One way out of a play scene: the receiver that leaves for a named scene, with the sounds played on the
// way. Plain configuration held by the navigator.
#pragma once

#include <string>
#include <vector>

#include "mirovan/audio/audio_data.h"
#include "mirovan/kivo/object/core/events.h"

namespace Mirovan::Kivo {

class NavigatorSceneEv : public BaseReceiverEv {
public:
    std::string m_sceneId;
    std::vector<Audio::SfxData> m_sfxs;

    template <class V>
    void Fields(V& f) {
        BaseReceiverEv::Fields(f);
        f("m_sceneId", m_sceneId);
        f("m_sfxs", m_sfxs);
    }
};

}  // namespace Mirovan::Kivo
