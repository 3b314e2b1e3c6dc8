// The records of collision: named collider areas, areas made at set-up, collision triggers, the data
// of one overlap and the event that carries it, and the interface every collider component offers to
// the collision controller. Plain data; the area nodes belong to the scene, the records only refer to them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mirovan/kivo/object/core/events.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "platform/base/enum_names.h"
#include "platform/base/math.h"
#include "platform/content/fields.h"

namespace Mirovan::Kivo {

// Vertical placement of a runtime area against its reference node.
enum class AnchorType : int32_t { Center = 0, Top = 1, Bottom = 2 };
PLATFORM_ENUM_NAMES(AnchorType, "Center", "Top", "Bottom")

// One named area: the rectangle of m_area, matched by triggers through m_id and saved by id.
struct ColliderData {
    std::string m_id;
    platform::NodeRef m_area;

    template <class V>
    void Fields(V& f) {
        f("m_id", m_id);
        f("m_area", m_area);
    }
};

// An area node made at set-up: sized from m_reference, created under m_parent, named m_id.
struct RuntimeColliderData {
    platform::NodeRef m_reference;
    platform::NodeRef m_parent;
    std::string m_id;
    platform::Vec2 m_sizeMultiplier{1.f, 1.f};
    AnchorType m_anchor = AnchorType::Center;

    template <class V>
    void Fields(V& f) {
        f("m_reference", m_reference);
        f("m_parent", m_parent);
        f("m_id", m_id);
        f("m_sizeMultiplier", m_sizeMultiplier);
        f("m_anchor", m_anchor);
    }
};

// One collision trigger. m_colliderId always tests the dropped object's area and m_otherColliderId the
// area it met, whichever of the two colliders holds the trigger.
struct CollisionData {
    std::string m_colliderId;
    ComparisonType m_comparisonCollider = ComparisonType::Match;
    std::string m_otherColliderId;
    ComparisonType m_comparisonOther = ComparisonType::Match;
    BaseSenderEv m_senderEv;

    template <class V>
    void Fields(V& f) {
        f("m_colliderId", m_colliderId);
        f("m_comparisonCollider", m_comparisonCollider);
        f("m_otherColliderId", m_otherColliderId);
        f("m_comparisonOther", m_comparisonOther);
        f("m_senderEv", m_senderEv);
    }
};

class ICollider;

// Which two areas met: the dropped object's collider and area first, then the other object's.
struct OnCollideData {
    ICollider* m_collider = nullptr;
    ColliderData m_colliderData;
    ICollider* m_otherCollider = nullptr;
    ColliderData m_otherColliderData;
};

// A fired trigger's event: the trigger's ids plus the overlap that fired it.
class CollisionSenderEv : public BaseSenderEv {
public:
    OnCollideData m_data;

    CollisionSenderEv(const BaseSenderEv& ev, OnCollideData data)
        : BaseSenderEv(ev), m_data(std::move(data)) {}
};

// A collider component: an event-driven component with ordered areas that decides, through its
// triggers, whether an overlap counts.
class ICollider : public virtual IActiveComponent {
public:
    virtual const std::vector<ColliderData>& Colliders() const = 0;
    // Sends the first matching trigger's event and answers true; false when no trigger matches.
    virtual bool ShouldCollide(const OnCollideData& collideData) = 0;
};

}  // namespace Mirovan::Kivo
