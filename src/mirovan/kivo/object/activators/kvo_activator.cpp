#include "mirovan/kivo/object/activators/kvo_activator.h"

#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Kivo {

bool KvoActivator::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const VisibilityEv& receiver : m_visibilityEv) {
        if (!receiver.Matches(ev, scope, false)) continue;
        // A named node that has been destroyed is not replaced by the object's own node: that would
        // hide the wrong thing.
        platform::SceneNode* node =
            receiver.m_otherObject.IsSet() ? receiver.m_otherObject.Get() : NodeOf(Owner());
        if (node) node->SetActive(receiver.m_flag);
        return true;
    }
    return false;
}

}  // namespace Mirovan::Kivo
