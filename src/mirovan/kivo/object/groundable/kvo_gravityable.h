// An object that falls when it is dropped: the ground controller moves it down every frame until its
// landing area touches a ground, then lets it bounce, pushes it back up into its play bounds (the
// visible play area) or moves it back in from the sides before it comes to rest. The component lives on its
// object's node; a landing area made from m_otherArea is an ordinary node of the scene.
#pragma once

#include <optional>

#include "mirovan/kivo/object/collideable/collision_data.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "mirovan/kivo/object/groundable/gravity_interfaces.h"
#include "platform/scene/node_handle.h"

namespace Mirovan::Kivo {

class KvoGravityable : public KvoComponentBase, public IGravityable {
public:
    // Speeds in design units per second, positive downwards.
    static constexpr float m_initialSpeed = 120.f;
    // Added per update, whatever the frame time.
    static constexpr float m_gravitySpeed = 60.f;
    static constexpr float m_minSpeedToBounce = 900.f;
    static constexpr float m_minDistanceFromBottom = 10.f;
    static constexpr float m_minSpeedToPushUp = 500.f;
    static constexpr float m_backSpeed = 350.f;
    // A push-up starts at this many times the distance to its end height.
    static constexpr float m_pushUpFactor = 7.f;
    // A bounce starts upwards at the landing speed divided by this.
    static constexpr float m_bounceDivisor = 3.f;

    bool m_useOtherArea = false;
    RuntimeColliderData m_otherArea;

    template <class V>
    void Fields(V& f) {
        f("m_useOtherArea", m_useOtherArea);
        f("m_otherArea", m_otherArea);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;

    platform::SceneNode* GroundedArea() const override;
    PosRect GroundBound() const override;
    bool ShouldFall() const override { return m_shouldFall; }
    // Stopping also resets the speed and forgets the landing and any bounce in progress.
    void SetShouldFall(bool shouldFall) override;
    bool BeganLanded() const override { return m_beganLanded; }
    void SetBeganLanded(bool landed) override;
    void OnFalling(float dt) override;
    bool HasGrounded(float dt) override;
    void SetPlayBounds(const PosRect& bounds) override { m_playBounds = bounds; }

    // The node whose rectangle meets the ground: the area made for it, else the owner's root node.
    platform::SceneNode* GroundArea() const { return m_groundArea.Get(); }
    float Speed() const { return m_speed; }
    // A bounce or a push-up is running.
    bool IsBouncing() const { return m_shouldBounce; }
    // Where the running bounce or push-up ends.
    float BounceEndY() const { return m_posY; }

private:
    platform::SceneNode* MakeOtherArea();
    PosRect Bounds(platform::SceneNode* node) const;
    // Upwards until the lower edge is m_minDistanceFromBottom above the bounds' lower edge.
    void StartPushUp(platform::SceneNode* node, const PosRect& bounds);

    platform::NodeHandle m_groundArea;
    bool m_shouldFall = false;
    bool m_beganLanded = false;
    bool m_shouldBounce = false;
    float m_speed = m_initialSpeed;
    float m_posY = 0.f;
    std::optional<PosRect> m_playBounds;
};

}  // namespace Mirovan::Kivo
