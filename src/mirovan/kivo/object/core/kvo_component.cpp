/*
 * Keeps a component's tie to its object and, for event-driven ones, whether it is active. That
 * state starts as the inverse of m_isInactive, gives way to a value saved in the object's record,
 * then follows matching events, which write it back there. The component id is part of the record
 * key, so it must be set before loading or events.
 */
#include "mirovan/kivo/object/core/kvo_component.h"

#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/services/misuse.h"

namespace Mirovan::Kivo {

void KvoComponentBase::OnDestroy() {
    // An object destroyed before its components has already cleared their owner, so there is no
    // list left to leave.
    if (m_owner) m_owner->OnComponentDestroyed(this);
    m_owner = nullptr;
}

bool KvoComponentBase::HasNoObject(const char* step) const {
    return PLATFORM_MISUSE(!m_owner,
                           "component " + SceneNodeExt::PathOf(*this) + " " + step + " with no object");
}

void KvoComponentActive::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentBase::InitComponent(sceneStarter, gameController);
    m_gameController = gameController;
    m_isActiveNow = !m_isInactive;
}

void KvoComponentActive::Reinit() {
    KvoComponentBase::Reinit();
    m_isActiveNow = !m_isInactive;
}

void KvoComponentActive::OnLoaded() {
    KvoComponentBase::OnLoaded();
    if (HasNoObject("loaded")) return;
    int saved = 0;
    // With no saved value the state set earlier stays; a saved 0, or any number but 1, means
    // inactive.
    if (Owner()->ObjectData().TryGetInt(SaveKeys::ForComponent(SaveKeys::IsActive, ComponentId()), saved))
        m_isActiveNow = saved == 1;
}

bool KvoComponentActive::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    // The first match wins: if two receivers with opposite flags match one event, the earlier
    // decides.
    for (const ActivatorEv& receiver : m_activateEvs) {
        if (!receiver.Matches(ev, scope, false)) continue;
        m_isActiveNow = receiver.m_flag;
        if (Owner())
            Owner()->ObjectData().InsertPair(KVData(SaveKeys::ForComponent(SaveKeys::IsActive, ComponentId()),
                                                    receiver.m_flag ? "1" : "0"));
        return true;
    }
    return false;
}

void KvoComponentActive::BroadcastEvent(const BaseSenderEv& ev) {
    if (ev.IsSendable() && m_gameController) m_gameController->BroadcastEvent(Owner(), ev);
}

}  // namespace Mirovan::Kivo
