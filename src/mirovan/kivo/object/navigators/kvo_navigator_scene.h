// Goes to another scene on an event (a door, a pin on a map, the home button), after starting its
// sounds; sound effects go on across the scene change. The game controller saves the scene and
// loads the next one. The sound manager belongs to the engine.
#pragma once

#include <vector>

#include "mirovan/kivo/object/core/kvo_component.h"
#include "mirovan/kivo/object/navigators/navigator_scene_ev.h"

namespace Mirovan::Audio {
class SfxManager;
}

namespace Mirovan::Kivo {

class KvoNavigatorScene : public KvoComponentActive {
public:
    std::vector<NavigatorSceneEv> m_navSceneEvs;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_navSceneEvs", m_navSceneEvs);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // The first matching receiver plays its sounds and leaves for its scene; true then.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

private:
    Audio::SfxManager* m_sfxManager = nullptr;
};

}  // namespace Mirovan::Kivo
