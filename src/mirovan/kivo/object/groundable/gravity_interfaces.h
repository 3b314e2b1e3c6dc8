// What the ground controller sees of objects that fall (gravityables) and of the floors, shelves and
// table tops they land on (groundables). Both are play components that live on their objects' nodes;
// the controller only refers to them.
#pragma once

#include "mirovan/helpers/rect_ext.h"
#include "mirovan/kivo/object/core/kvo_component.h"

namespace platform {
class SceneNode;
}

namespace Mirovan::Kivo {

class IGravityable : public virtual IComponent {
public:
    // The node that falls: the owner's root node.
    virtual platform::SceneNode* GroundedArea() const = 0;
    // The landing rectangle in root space.
    virtual PosRect GroundBound() const = 0;
    virtual bool ShouldFall() const = 0;
    virtual void SetShouldFall(bool shouldFall) = 0;
    virtual bool BeganLanded() const = 0;
    // Writing true is the landing: it decides between a push-up, a bounce and a soft landing.
    virtual void SetBeganLanded(bool landed) = 0;
    virtual void OnFalling(float dt) = 0;
    // One settling step after the landing; true once the object has come to rest.
    virtual bool HasGrounded(float dt) = 0;
    // The root-space rectangle that the landing and the settling keep the object inside (the screen
    // until it is set); the ground controller sets it before every step.
    virtual void SetPlayBounds(const PosRect& bounds) = 0;
};

class IGroundable : public virtual IComponent {
public:
    virtual bool IsGrounded(const IGravityable& gravityable) const = 0;
    // The ground controller found this ground first for a falling object: the moment it lands here.
    virtual void OnLanded(IGravityable& gravityable) { (void)gravityable; }
};

}  // namespace Mirovan::Kivo
