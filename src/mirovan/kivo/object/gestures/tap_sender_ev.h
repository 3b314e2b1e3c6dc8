// One entry of a tappable's cycle: the event a tap sends and the sounds played with it. Plain
// configuration data held by the tappable.
#pragma once

#include <vector>

#include "mirovan/audio/audio_data.h"
#include "mirovan/kivo/object/core/events.h"

namespace Mirovan::Kivo {

class TapSenderEv : public BaseSenderEv {
public:
    using BaseSenderEv::BaseSenderEv;

    std::vector<Audio::SfxData> m_sfxs;

    template <class V>
    void Fields(V& f) {
        BaseSenderEv::Fields(f);
        f("m_sfxs", m_sfxs);
    }
};

}  // namespace Mirovan::Kivo
