#include "mirovan/kivo/object/groundable/kvo_gravityable.h"

#include <algorithm>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/object/collideable/kvo_collider.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/groundable/play_bounds.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

using NRE = NodeRectExtensions;

void KvoGravityable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentBase::InitComponent(sceneStarter, gameController);
    platform::SceneNode* area = m_useOtherArea ? MakeOtherArea() : nullptr;
    m_groundArea = platform::HandleOf(area ? area : NodeOf(Owner()));
    m_speed = m_initialSpeed;
}

platform::SceneNode* KvoGravityable::MakeOtherArea() {
    platform::SceneNode* parent = m_otherArea.m_parent.Get();
    platform::SceneNode* reference = m_otherArea.m_reference.Get();
    if (!parent || !reference || m_otherArea.m_id.empty()) {
        platform::Log::Error("gravityable of " + (Owner() ? Owner()->ObjectId() : std::string("?")) +
                             ": its other area needs an id, a reference and a parent node; the object lands "
                             "with its own rectangle");
        return nullptr;
    }
    // A node of that name already under the parent (made by a collider with the same description, or
    // copied along with a cloned object) is used again rather than doubled.
    platform::SceneNode* area = nullptr;
    for (const auto& child : parent->Children())
        if (child->Name() == m_otherArea.m_id) area = child.get();
    if (!area) area = parent->CreateChild(m_otherArea.m_id);
    const platform::Vec2 r = NRE::Size(reference);
    const platform::Vec2 n{r.x * m_otherArea.m_sizeMultiplier.x, r.y * m_otherArea.m_sizeMultiplier.y};
    NRE::SetSize(area, n);
    NRE::SetPos(area, KvoCollider::RuntimeAreaPosition(m_otherArea.m_anchor, r, n));
    return area;
}

platform::SceneNode* KvoGravityable::GroundedArea() const {
    return NodeOf(Owner());
}

PosRect KvoGravityable::GroundBound() const {
    platform::SceneNode* area = m_groundArea.Get();
    return area ? NRE::RectAgainstRoot(area) : PosRect{};
}

void KvoGravityable::SetShouldFall(bool shouldFall) {
    m_shouldFall = shouldFall;
    if (shouldFall) return;
    m_speed = m_initialSpeed;
    m_beganLanded = false;
    // A bounce cut short must not finish at its old end height during the next fall.
    m_shouldBounce = false;
}

PosRect KvoGravityable::Bounds(platform::SceneNode* node) const {
    return m_playBounds ? *m_playBounds : PlayBounds::Screen(node);
}

void KvoGravityable::StartPushUp(platform::SceneNode* node, const PosRect& bounds) {
    m_shouldBounce = true;
    m_posY = PlayBounds::YAboveBottom(node, bounds, m_minDistanceFromBottom);
    m_speed = std::min(-m_pushUpFactor * (m_posY - NRE::Y(node)), -m_minSpeedToPushUp);
}

void KvoGravityable::SetBeganLanded(bool landed) {
    m_beganLanded = landed;
    platform::SceneNode* node = NodeOf(Owner());
    if (!node) return;
    const PosRect bounds = Bounds(node);
    if (PlayBounds::IsWhollyBelow(node, bounds)) {
        // Out of sight: pushed up at seven times that distance it would fly out at the top, so it
        // appears at the push-up's end height at once and lands softly there.
        NRE::SetY(node, PlayBounds::YAboveBottom(node, bounds, m_minDistanceFromBottom));
    } else if (PlayBounds::IsOutOfHeight(node, bounds, -m_minDistanceFromBottom)) {
        // Push back up until the lower edge sits just above the lower edge of what can be seen.
        StartPushUp(node, bounds);
    } else if (landed && m_speed >= m_minSpeedToBounce) {
        m_shouldBounce = true;
        m_speed = m_speed / -m_bounceDivisor;
        m_posY = NRE::Y(node);
    }
}

void KvoGravityable::OnFalling(float dt) {
    platform::SceneNode* node = NodeOf(Owner());
    if (!node) return;
    m_speed += m_gravitySpeed;
    NRE::AddPosY(node, -m_speed * dt);
}

bool KvoGravityable::HasGrounded(float dt) {
    platform::SceneNode* node = NodeOf(Owner());
    if (!node) return true;
    const PosRect bounds = Bounds(node);
    const bool wasBouncing = m_shouldBounce;
    if (wasBouncing) {
        m_speed += m_gravitySpeed;
        float y = NRE::Y(node) - m_speed * dt;
        if (m_speed > 0.f && y <= m_posY) {
            m_speed = 0.f;
            m_shouldBounce = false;
            y = m_posY;
        }
        NRE::SetY(node, y);
        // The window changed while it rose: its end height was measured against the old bounds.
        if (!m_shouldBounce && PlayBounds::IsBelowBottom(node, bounds)) StartPushUp(node, bounds);
    }
    if (PlayBounds::IsOutOfWidth(node, bounds)) {
        NRE::AddPosX(node, PlayBounds::InwardX(node, bounds) * m_backSpeed * dt);
        return false;
    }
    // The frame in which a bounce ends is not yet a rest.
    return !wasBouncing;
}

}  // namespace Mirovan::Kivo
