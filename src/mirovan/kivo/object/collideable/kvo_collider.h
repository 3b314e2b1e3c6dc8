// The collider component of a play object: its named areas (configured, and made at set-up from
// runtime descriptions), its collision triggers, and the answer to which of its areas a loading child
// object sits in. The area nodes belong to the scene; runtime areas are made under their configured
// parent and live there as ordinary nodes.
#pragma once

#include <optional>
#include <vector>

#include "mirovan/kivo/object/collideable/collision_data.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "platform/scene/node_rect.h"

namespace Mirovan::Kivo {

class KvoCollider : public KvoComponentActive,
                    public virtual ICollider,
                    public IDataProvider<ParentAreaData> {
public:
    std::vector<ColliderData> m_colliders;
    bool m_hasRuntimeCollider = false;
    std::vector<RuntimeColliderData> m_runtimeColliders;
    std::vector<CollisionData> m_collisionTriggers;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_colliders", m_colliders);
        f("m_hasRuntimeCollider", m_hasRuntimeCollider);
        f("m_runtimeColliders", m_runtimeColliders);
        f("m_collisionTriggers", m_collisionTriggers);
    }

    // Makes the runtime areas (appended to m_colliders, in array order) and notes the carrying node.
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;

    const std::vector<ColliderData>& Colliders() const override { return m_colliders; }
    bool ShouldCollide(const OnCollideData& collideData) override;
    // For a child saved with this object as its parent and one of these areas' ids: that area's node.
    std::optional<ParentAreaData> ProvideData(const SaveObjectData& data) override;
    Answers AnswersFor() const override { return Answers::ChildRecord; }

    // The rectangle of the node that carries the component.
    platform::NodeRect* RootNodeRect() const { return m_rootNodeRect; }

    // Where a runtime area goes against its reference size R: y is 0 (Center), R.y/2 - N.y/2 (Top) or
    // N.y/2 - R.y/2 (Bottom), N being the area's size.
    static platform::Vec2 RuntimeAreaPosition(AnchorType anchor, platform::Vec2 referenceSize,
                                              platform::Vec2 areaSize);

private:
    void MakeRuntimeArea(const RuntimeColliderData& runtime);

    platform::NodeRect* m_rootNodeRect = nullptr;
};

}  // namespace Mirovan::Kivo
