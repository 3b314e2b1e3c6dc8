/*
 * Holds a brush's tip node and its colour, and changes the colour when an active brush receives a
 * matching event.
 */
#include "mirovan/kivo/object/drawable/kvo_drawer.h"

#include "mirovan/helpers/scene_node_ext.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

void KvoDrawer::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    if (!m_drawArea)
        platform::Log::Error("drawer " + SceneNodeExt::PathOf(*this) +
                             ": no m_drawArea, the brush draws nothing");
}

bool KvoDrawer::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    // The base handles the event before IsActive is read, so the check sees the state it leaves.
    // Its answer is passed on when no colour receiver matches.
    const bool activation = KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return activation;
    for (const CanvasColorEv& receiver : m_changeColorEvs) {
        if (!receiver.Matches(ev, scope, false)) continue;
        m_color = receiver.m_color;
        return true;
    }
    return activation;
}

}  // namespace Mirovan::Kivo
