// The configuration every tween behaviour shares: its id and, optionally, another node to animate in
// place of the one the behaviour sits on. The other node belongs to the scene; the record keeps a weak
// handle of it so that a node destroyed since is read as none rather than as freed memory.
#pragma once

#include <string>

#include "platform/content/fields.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Tween {

struct TweenCommonData {
    std::string m_id;
    platform::NodeRef m_otherTarget;

    template <class V>
    void Fields(V& f) {
        f("m_id", m_id);
        f("m_otherTarget", m_otherTarget);
    }

    // The other target when one is set, else node. None when the other target has been destroyed.
    platform::SceneNode* GetTweenObject(platform::SceneNode* node) const {
        return m_otherTarget.IsSet() ? m_otherTarget.Get() : node;
    }
};

}  // namespace Mirovan::Tween
