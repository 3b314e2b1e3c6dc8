// The base of play components that answer the gestures of their play object (drag, tap, press, and the
// navigators, puzzle pieces and buttons built the same way): it finds the owner, subscribes to the
// owner's gesture handler and takes every callback back when it goes. The handler belongs to the
// owner; this component only keeps a weak handle of the owner's node, so it never unsubscribes from a
// handler that has gone with its node.
#pragma once

#include "mirovan/kivo/object/core/kvo_component.h"
#include "platform/scene/node_handle.h"

namespace Mirovan::UI {
class CGestureHandler;
}

namespace Mirovan::Kivo {

class KvoGestureComponent : public KvoComponentActive {
public:
    // Takes its callbacks back from the handler it subscribed to (also when the owner has let go of
    // this component first), unless that handler went with its node.
    ~KvoGestureComponent() override;

protected:
    // The owner, or none with "<kind> <path>: not part of a play object, it cannot be <verb>" logged.
    KvoObject* GestureOwner(const char* kind, const char* verb) const;
    // The owner's gesture handler, made when missing, after dropping an earlier subscription (a second
    // set-up must not leave two behind). Callers add their callbacks with this component as the owner.
    UI::CGestureHandler* SubscribeGestures(KvoObject& owner);
    void UnsubscribeGestures();

private:
    KvoObject* m_subscribedOwner = nullptr;
    // Reads as none once the owner's node is going, and with it the handler.
    platform::NodeHandle m_ownerNode;
};

}  // namespace Mirovan::Kivo
