/*
 * Checks an incoming event against the configured exits in list order; the first match plays its
 * sounds and asks the game controller for its scene.
 */
#include "mirovan/kivo/object/navigators/kvo_navigator_scene.h"

#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "mirovan/kivo/object/core/object_sounds.h"

namespace Mirovan::Kivo {

void KvoNavigatorScene::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    m_sfxManager = ObjectSounds::Find(sceneStarter);
}

bool KvoNavigatorScene::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    // The base handles the event before IsActive is read, so a change of state it makes already
    // counts here.
    KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const NavigatorSceneEv& entry : m_navSceneEvs) {
        if (!entry.Matches(ev, scope, false)) continue;
        ObjectSounds::Play(m_sfxManager, entry.m_sfxs);
        if (m_gameController) m_gameController->ToScene(entry.m_sceneId);
        return true;
    }
    return false;
}

}  // namespace Mirovan::Kivo
