// The rectangle that free-standing play objects are kept inside: the part of the screen that shows the
// scene's play area, in the root canvas's design units. Stateless: the functions read and move only the
// nodes given to them. Rectangles here are root-space rectangles (RectAgainstRoot) of centre-anchored nodes.
#pragma once

#include "mirovan/helpers/rect_ext.h"

namespace platform {
class SceneNode;
}

namespace Mirovan::Kivo {

struct PlayBounds {
    using SceneNode = platform::SceneNode;

    // The screen around the root's centre: the world's screen size divided by the root canvas's scale.
    static PosRect Screen(SceneNode* node);
    // The screen intersected with the play area's root-space rectangle. Without a play area, or when it
    // does not meet the screen at all, the screen alone.
    static PosRect Of(SceneNode* node, SceneNode* playArea);

    // Whether the node, moved vertically by dy (up when positive), sticks out above or below the bounds.
    static bool IsOutOfHeight(SceneNode* node, const PosRect& bounds, float dy);
    // Whether the node's lower edge is below the bounds' lower edge.
    static bool IsBelowBottom(SceneNode* node, const PosRect& bounds);
    // Whether the whole node is below the bounds: nothing of it can be seen any more.
    static bool IsWhollyBelow(SceneNode* node, const PosRect& bounds);
    // Whether the node sticks out left or right of the bounds.
    static bool IsOutOfWidth(SceneNode* node, const PosRect& bounds);
    // The node's own y at which its lower edge is gap above the bounds' lower edge.
    static float YAboveBottom(SceneNode* node, const PosRect& bounds, float gap);
    // +1 when the way back inside is to the right, -1 to the left: away from the side it sticks out of,
    // or towards the bounds' centre when it sticks out of both.
    static float InwardX(SceneNode* node, const PosRect& bounds);
    // Moves the node the shortest way that puts it wholly inside the bounds (centred on an axis where it
    // is larger than they are); true when it moved.
    static bool JumpInside(SceneNode* node, const PosRect& bounds);
};

}  // namespace Mirovan::Kivo
