// A button that leads to another scene of the game when clicked: the menu's buttons into the play rooms,
// the parents' way in (past the parental gate) and their way back to the menu. The scenes it leads from
// hold no play state, so nothing is saved on the way.
#pragma once

#include <string>

#include "mirovan/audio/audio_data.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"

namespace platform {
class World;
}

namespace Luntor::Kivo {

class LntrKvoSystem;
class LntrKvoParentalGate;

class LntrKvoSceneButton : public platform::Component {
public:
    // The scene to open.
    std::string m_sceneId;
    // Played as the scene changes; may be empty.
    Mirovan::Audio::SfxData m_sfx;
    // A grown-up passes the parental gate first (when the game has it switched on).
    bool m_askGrownUp = false;

    template <class V>
    void Fields(V& f) {
        f("m_sceneId", m_sceneId);
        f("m_sfx", m_sfx);
        f("m_askGrownUp", m_askGrownUp);
    }

    void Start() override;
    // What a click does.
    void Press();

private:
    // Found when the button starts; none in a scene started without them.
    LntrKvoSystem* m_app = nullptr;
    LntrKvoParentalGate* m_gate = nullptr;
};

// Opens the scene with its sound; false (logged) when the world has no such scene.
bool OpenScene(platform::World& world, const std::string& sceneId, const Mirovan::Audio::SfxData& sfx);

}  // namespace Luntor::Kivo
