// Clips the node's children to the node's rectangle, for drawing and for hits, from the node's start.
#pragma once

#include "platform/scene/component.h"

namespace Mirovan::UI {

class UIMask : public platform::Component {
public:
    template <class V>
    void Fields(V&) {}

    // Uses the node's clipping mask when it has one (switching it on), otherwise adds one.
    void Start() override;
};

}  // namespace Mirovan::UI
