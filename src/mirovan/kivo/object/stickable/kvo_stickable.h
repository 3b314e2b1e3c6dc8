// The stick component: when its object is dropped onto another object's collider area (a collision
// event), the dropped object glides into that area and becomes a child of the area's object; the area's
// id is saved so that the object reloads inside it. The component owns its running glide; the nodes
// belong to the scene.
#pragma once

#include <memory>
#include <vector>

#include "mirovan/kivo/object/core/event_records.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "mirovan/tween/core/easing.h"
#include "mirovan/tween/tween_fwd.h"

namespace platform {
class SceneNode;
}

namespace Mirovan::Kivo {

class KvoStickable : public KvoComponentActive, public IUpdateableComponent, public ISettlingComponent {
public:
    static constexpr Tween::Easing m_moveEase = Tween::Easing::OutQuad;
    // The glide time used when a centring entry leaves its duration at 0.
    static constexpr float kDefaultCenterDuration = 0.2f;

    std::vector<StickableEv> m_stickEvs;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_stickEvs", m_stickEvs);
    }

    KvoStickable();
    ~KvoStickable() override;

    // Sticks on the first matching entry; always false, so the object's other components still act.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    // Advances the glide; when it has finished the owner is no longer in action.
    void UpdateComponent(float dt) override;
    // Only while a glide runs.
    bool HasFrameWork() const override { return m_tweenMove != nullptr; }

    // Glides child into parentArea and makes parent its parent object (at once).
    void DoStick(const StickableEv& ev, KvoObject* parent, platform::SceneNode* parentArea, KvoObject* child,
                 platform::SceneNode* childArea);

    // While gliding onto its parent: where the glide ends.
    std::optional<SettledPlacement> SettledPlace() const override;

private:
    std::unique_ptr<Tween::CTweenMove> m_tweenMove;
    platform::Vec2 m_glideEnd;
};

}  // namespace Mirovan::Kivo
