/*
 * Ties a component to its owner's gesture handler and unties it on a new subscription or on
 * destruction. A derived set-up first gets its owner from GestureOwner, then the handler from
 * SubscribeGestures, and adds its callbacks with itself as their owner, which is the key they are
 * removed by.
 */
#include "mirovan/kivo/object/gestures/kvo_gesture_component.h"

#include <string>

#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/ui/core/gesture_handler.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

KvoGestureComponent::~KvoGestureComponent() {
    UnsubscribeGestures();
}

KvoObject* KvoGestureComponent::GestureOwner(const char* kind, const char* verb) const {
    KvoObject* owner = Owner();
    if (owner && owner->Node()) return owner;
    platform::Log::Error(std::string(kind) + " " + SceneNodeExt::PathOf(*this) +
                         ": not part of a play object, it cannot be " + verb);
    return nullptr;
}

UI::CGestureHandler* KvoGestureComponent::SubscribeGestures(KvoObject& owner) {
    UnsubscribeGestures();
    m_subscribedOwner = &owner;
    m_ownerNode = owner.Node()->Handle();
    return owner.InitGestureHandler();
}

void KvoGestureComponent::UnsubscribeGestures() {
    // The node handle is tested before the owner pointer is followed, since a raw pointer cannot
    // tell that its object has gone.
    if (m_ownerNode.Get() && m_subscribedOwner)
        if (UI::CGestureHandler* gestures = m_subscribedOwner->Gestures()) gestures->RemoveListeners(this);
    m_subscribedOwner = nullptr;
    m_ownerNode = {};
}

}  // namespace Mirovan::Kivo
