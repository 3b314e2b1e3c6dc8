// A node that follows the finger freely, without limits. The widget owns its gesture handler.
#pragma once

#include <memory>

#include "mirovan/ui/core/gesture_handler.h"
#include "platform/scene/component.h"

namespace Mirovan::UI {

class UIDraggable : public platform::Component {
public:
    template <class V>
    void Fields(V&) {}

    UIDraggable();
    ~UIDraggable() override;

    void Awake() override;

private:
    std::unique_ptr<CGestureHandler> m_gestureHandler;
    platform::NodeRect* m_nodeRect = nullptr;
};

}  // namespace Mirovan::UI
