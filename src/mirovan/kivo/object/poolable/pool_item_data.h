// One slot of a pool: the placed play object it holds, the event its release sends, and where the object
// stood when the scene started (its place, turn, parent node and parent object), so that it can be put
// back there. The slot refers to the scene's nodes and objects weakly; they belong to the scene.
#pragma once

#include "mirovan/kivo/object/core/events.h"
#include "platform/base/math.h"
#include "platform/content/fields.h"
#include "platform/scene/component_handle.h"

namespace Mirovan::Kivo {

class KvoObject;

struct PoolItemData {
    platform::CompRef<KvoObject> m_item;
    BaseSenderEv m_onReleaseEv;

    template <class V>
    void Fields(V& f) {
        f("m_item", m_item);
        f("m_onReleaseEv", m_onReleaseEv);
    }

    // Captured by InitPoolItem.
    platform::Vec2 m_originPos;
    float m_originRotation = 0.f;
    platform::CompHandle<KvoObject> m_originParent;
    platform::NodeHandle m_originNodeParent;

    bool IsReleased() const { return m_isReleased; }
    // Remembers where the item stands now.
    void InitPoolItem();
    // Shows the item and marks it out of the pool.
    void Release();
    // Puts the item back where it started, whole and unturned as then, shown or hidden by showOnStart.
    // fallbackParent takes it when its starting parent node has gone.
    void Retain(bool showOnStart, platform::SceneNode* fallbackParent);

private:
    bool m_isReleased = false;
};

}  // namespace Mirovan::Kivo
