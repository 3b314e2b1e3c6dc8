// "Start this room over" on the parents' panel: a click forgets the named play scene's saved play, so
// that the scene is built as authored the next time it is entered. The other scenes keep theirs. Its
// marker shows once the play is forgotten (and stays hidden when the save could not be written).
#pragma once

#include <string>

#include "mirovan/audio/audio_data.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"

namespace Mirovan::Serialization {
class GamePersisters;
}

namespace Luntor::Kivo {

class LntrKvoStartOver : public platform::Component {
public:
    // The play scene's id (its game controller's m_screenId).
    std::string m_sceneId;
    // Shown once the scene's play has been forgotten.
    platform::NodeRef m_doneMarker;
    Mirovan::Audio::SfxData m_sfx;

    template <class V>
    void Fields(V& f) {
        f("m_sceneId", m_sceneId);
        f("m_doneMarker", m_doneMarker);
        f("m_sfx", m_sfx);
    }

    void Start() override;
    // What a click does; true when the scene's play is forgotten.
    bool StartOver();

private:
    // Found when the button starts.
    Mirovan::Serialization::GamePersisters* m_persisters = nullptr;
};

}  // namespace Luntor::Kivo
