// Reads and changes the geometry of a node's NodeRect. Every "position" is the anchored position in
// design units (the centre, for the centre-anchored nodes of play scenes); the "root" is the topmost
// node of the node's hierarchy, the canvas whose scale turns design units into pixels. Stateless: the
// functions touch only the nodes given to them, which the caller keeps alive.
#pragma once

#include <span>

#include "mirovan/helpers/rect_ext.h"
#include "platform/base/math.h"
#include "platform/scene/node_rect.h"

namespace platform {
class SceneNode;
}

namespace Mirovan {

struct NodeRectExtensions {
    using SceneNode = platform::SceneNode;
    using Vec2 = platform::Vec2;
    using Vec3 = platform::Vec3;

    static Vec2 Pos(SceneNode* node);
    static float X(SceneNode* node);
    static float Y(SceneNode* node);
    static void SetPos(SceneNode* node, Vec2 pos);
    // Element 0 is x, element 1 is y.
    static void SetPos(SceneNode* node, std::span<const float> pos);
    // The one write of a position from a list of values (tweens run it every frame, so it is inline and
    // takes the rectangle itself): fewer than two values leave the rectangle as it is.
    static void SetPos(platform::NodeRect& rect, std::span<const float> pos) {
        if (pos.size() >= 2) rect.SetAnchoredPosition({pos[0], pos[1]});
    }
    static void SetX(SceneNode* node, float x);
    static void SetY(SceneNode* node, float y);
    static void AddPos(SceneNode* node, Vec2 offset);
    static void AddPosX(SceneNode* node, float dx);
    static void AddPosY(SceneNode* node, float dy);

    // Local scale x, y.
    static Vec2 Scale(SceneNode* node);
    // Local scale becomes (x, y, 0).
    static void SetScale(SceneNode* node, Vec2 scale);
    static void SetScale(SceneNode* node, std::span<const float> scale);
    // Local scale (1, 1, 1).
    static void SetDefaultScale(SceneNode* node);

    static float Width(SceneNode* node);
    static float Height(SceneNode* node);
    // With shouldRound each side goes through MathExtensions::Round (two decimals).
    static Vec2 Size(SceneNode* node, bool shouldRound = false);
    // Resizes around the pivot: the pivot point, and with it the position, stays where it was.
    static void SetSize(SceneNode* node, Vec2 newSize);
    // Unless ignorePos, first moves the node to the rectangle's centre; then resizes to its size.
    static void SetSize(SceneNode* node, const PosRect& rect, bool ignorePos);
    static void SetWidth(SceneNode* node, float width);
    static void SetHeight(SceneNode* node, float height);
    static void DivideSize(SceneNode* node, float divisor);
    static void MultiplySize(SceneNode* node, float factor);
    // Scales the size down uniformly so that the larger side is maxSize; smaller nodes keep theirs.
    static void SetMaxSize(SceneNode* node, float maxSize);

    // World z rotation in whole degrees, in [0, 360), halves rounded to even.
    static float Rotation(SceneNode* node);
    // The world rotation becomes angle degrees about z.
    static void SetRotation(SceneNode* node, float angle);
    // Element 0 is the angle.
    static void SetRotation(SceneNode* node, std::span<const float> angle);
    // World Euler angles; only z turns a node of this 2D scene graph.
    static void SetRotation(SceneNode* node, Vec3 eulerAngles);

    // (position x, position y, width, height).
    static PosRect Rect(SceneNode* node);
    // (world position x, world position y, width, height).
    static PosRect RectWorldPos(SceneNode* node);
    // The position rectangle in root space: the node's position plus every ancestor's below the root.
    // Ancestors' scales, rotations and anchors are not applied (play scenes use centred, unscaled
    // containers).
    static PosRect RectAgainstRoot(SceneNode* node);
    // As RectAgainstRoot, stopping at (and excluding) the given ancestor; when it is not an ancestor,
    // the walk stops below the root as RectAgainstRoot does.
    static PosRect RectAgainstOther(SceneNode* node, SceneNode* ancestor);
    // The node's Rect, shifted by the other node's position unless both are the same node.
    static PosRect RectWithOffset(SceneNode* node, SceneNode* other);
    // The added anchored positions of the parents between the node and the root (both left out).
    static Vec2 OffsetToRoot(SceneNode* node);

    static bool Intersects(SceneNode* a, SceneNode* b);
    // As above with a's centre replaced by offset (its size kept).
    static bool Intersects(SceneNode* a, SceneNode* b, Vec2 offset);

    // Root-space position under a screen point in pixels: the point as a fraction of the screen, times
    // the canvas size, less half the canvas size.
    static Vec2 ScreenToAnchoredPos(SceneNode* canvas, Vec2 screenPos);
    static void SetFromScreenPos(SceneNode* node, SceneNode* canvas, Vec2 screenPos);
    // A screen amount in pixels in design units: divided by the root's local scale.
    static Vec2 GetScaledPos(SceneNode* node, Vec2 screenAmount);
    // Moves the node by a screen delta (a dragging finger's movement).
    static void SetScaledPos(SceneNode* node, Vec2 screenDelta);
    // Half the canvas size in design units: root position over root scale.
    static Vec2 CenterRootPoint(SceneNode* node);
    // Per axis: offset + m x (half canvas) - m x (half node size). m = (0, -1) rests the node's bottom
    // edge on the bottom of the screen.
    static Vec2 AnchoredPosFromRoot(SceneNode* node, Vec2 anchorMultiplier, Vec2 offset);
    // (anchor.x x width, anchor.y x height).
    static Vec2 AnchorFromSize(SceneNode* node, Vec2 anchor);
    // True when the node's own y plus offsetPos.y puts its rectangle past the screen's top or bottom
    // edge; the ancestors' positions are left out.
    static bool IsOutOfHeight(SceneNode* node, Vec2 offsetPos);
    // Whether the node's root-space rectangle sticks out left or right of the screen.
    static bool IsOutOfWidth(SceneNode* node);
    // +1 on an axis where the node lies beyond the other (ties count as not), -1 otherwise.
    static Vec2 PivotAgainstOther(SceneNode* node, SceneNode* other);
    // Clamps the position component-wise.
    static void Clamp(SceneNode* node, Vec2 min, Vec2 max);
};

}  // namespace Mirovan
