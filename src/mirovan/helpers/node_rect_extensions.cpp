/*
 * Reads and writes the placement of scene nodes through their rect, and derives rectangles,
 * overlap tests and canvas positions from it. The single-axis and relative setters read the
 * current value, change part of it and write the whole back through SetPos or SetSize.
 * GetScaledPos turns screen amounts into canvas units by the root's scale, and the out-of-bounds
 * checks rest on it. Nothing is kept between calls. Node pointers must be non-null, except the
 * ancestor given to RectAgainstOther.
 */
#include "mirovan/helpers/node_rect_extensions.h"

#include <algorithm>
#include <cmath>

#include "mirovan/generics/math_extensions.h"
#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"

namespace Mirovan {

using platform::SceneNode;
using platform::Vec2;
using platform::Vec3;

namespace {

// a / b, or a itself when b is 0: a collapsed canvas scale must not turn positions into infinities.
float SafeDivide(float a, float b) {
    return b == 0.f ? a : a / b;
}

// The scale of the topmost node, which GetScaledPos divides by.
Vec2 RootScale(SceneNode* node) {
    const Vec3 s = node->Root()->Rect().LocalScale();
    return {s.x, s.y};
}

}  // namespace

Vec2 NodeRectExtensions::Pos(SceneNode* node) {
    return node->Rect().AnchoredPosition();
}
float NodeRectExtensions::X(SceneNode* node) {
    return Pos(node).x;
}
float NodeRectExtensions::Y(SceneNode* node) {
    return Pos(node).y;
}
void NodeRectExtensions::SetPos(SceneNode* node, Vec2 pos) {
    node->Rect().SetAnchoredPosition(pos);
}
void NodeRectExtensions::SetPos(SceneNode* node, std::span<const float> pos) {
    SetPos(node->Rect(), pos);
}
void NodeRectExtensions::SetX(SceneNode* node, float x) {
    SetPos(node, Vec2{x, Y(node)});
}
void NodeRectExtensions::SetY(SceneNode* node, float y) {
    SetPos(node, Vec2{X(node), y});
}
void NodeRectExtensions::AddPos(SceneNode* node, Vec2 offset) {
    SetPos(node, Pos(node) + offset);
}
void NodeRectExtensions::AddPosX(SceneNode* node, float dx) {
    AddPos(node, Vec2{dx, 0.f});
}
void NodeRectExtensions::AddPosY(SceneNode* node, float dy) {
    AddPos(node, Vec2{0.f, dy});
}

Vec2 NodeRectExtensions::Scale(SceneNode* node) {
    const Vec3 s = node->Rect().LocalScale();
    return {s.x, s.y};
}
void NodeRectExtensions::SetScale(SceneNode* node, Vec2 scale) {
    node->Rect().SetLocalScale({scale.x, scale.y, 0.f});
}
// scale must hold at least two entries, x then y; further ones are ignored.
void NodeRectExtensions::SetScale(SceneNode* node, std::span<const float> scale) {
    SetScale(node, Vec2{scale[0], scale[1]});
}
void NodeRectExtensions::SetDefaultScale(SceneNode* node) {
    node->Rect().SetLocalScale({1.f, 1.f, 1.f});
}

float NodeRectExtensions::Width(SceneNode* node) {
    return node->Rect().Size().x;
}
float NodeRectExtensions::Height(SceneNode* node) {
    return node->Rect().Size().y;
}

Vec2 NodeRectExtensions::Size(SceneNode* node, bool shouldRound) {
    const Vec2 size = node->Rect().Size();
    if (!shouldRound) return size;
    return {MathExtensions::Round(size.x), MathExtensions::Round(size.y)};
}

void NodeRectExtensions::SetSize(SceneNode* node, Vec2 newSize) {
    // Moving the lower-left offset by -d x pivot and the upper-right by +d x (1 - pivot), d the change
    // of size, grows the size delta by d and leaves the anchored position (the pivot) where it was.
    // The size delta is set from the anchor span directly so that no rounding creeps in.
    node->Rect().SetSize(newSize);
}

// x and y of rect are taken as the anchored position, the same meaning Rect gives them, so a
// rectangle read by Rect can be written back here.
void NodeRectExtensions::SetSize(SceneNode* node, const PosRect& rect, bool ignorePos) {
    if (!ignorePos) SetPos(node, Vec2{rect.x, rect.y});
    SetSize(node, Vec2{rect.w, rect.h});
}

void NodeRectExtensions::SetWidth(SceneNode* node, float width) {
    SetSize(node, Vec2{width, Height(node)});
}
void NodeRectExtensions::SetHeight(SceneNode* node, float height) {
    SetSize(node, Vec2{Width(node), height});
}
// divisor must not be 0.
void NodeRectExtensions::DivideSize(SceneNode* node, float divisor) {
    SetSize(node, Size(node) / divisor);
}
void NodeRectExtensions::MultiplySize(SceneNode* node, float factor) {
    SetSize(node, Size(node) * factor);
}

// Only ever shrinks: a node that already fits is left untouched. With maxSize 100, a 400 x 200
// node becomes 100 x 50 (200 * 100 / 400). For a maxSize of 0 or more the early return also keeps
// the divisor above 0.
void NodeRectExtensions::SetMaxSize(SceneNode* node, float maxSize) {
    const Vec2 size = Size(node);
    const float larger = std::max(size.x, size.y);
    if (larger <= maxSize) return;
    // The larger side is set exactly, the other scaled by the same factor.
    if (size.x >= size.y)
        SetSize(node, Vec2{maxSize, size.y * maxSize / size.x});
    else
        SetSize(node, Vec2{size.x * maxSize / size.y, maxSize});
}

float NodeRectExtensions::Rotation(SceneNode* node) {
    // fmod keeps the sign of its input, so a negative angle needs one more turn added: -450 gives
    // -90, then 270.
    float angle = std::fmod(node->Rect().WorldZRotation(), 360.f);
    if (angle < 0.f) angle += 360.f;
    const float whole = MathExtensions::RoundToEven(angle);
    // An angle just below a full turn rounds up to 360, which reads as 0.
    return whole >= 360.f ? 0.f : whole;
}

void NodeRectExtensions::SetRotation(SceneNode* node, float angle) {
    node->Rect().SetWorldZRotation(angle);
}
// angle must hold at least one entry; only the first is used.
void NodeRectExtensions::SetRotation(SceneNode* node, std::span<const float> angle) {
    SetRotation(node, angle[0]);
}
void NodeRectExtensions::SetRotation(SceneNode* node, Vec3 eulerAngles) {
    SetRotation(node, eulerAngles.z);
}

PosRect NodeRectExtensions::Rect(SceneNode* node) {
    const Vec2 pos = Pos(node);
    const Vec2 size = Size(node);
    return {pos.x, pos.y, size.x, size.y};
}

// Only x and y are world values; width and height are the same as in Rect.
PosRect NodeRectExtensions::RectWorldPos(SceneNode* node) {
    const Vec2 pos = node->Rect().WorldPosition();
    const Vec2 size = Size(node);
    return {pos.x, pos.y, size.x, size.y};
}

// A null ancestor matches no parent, so the walk goes on until it reaches the root.
PosRect NodeRectExtensions::RectAgainstRoot(SceneNode* node) {
    return RectAgainstOther(node, nullptr);
}

// Sums anchored positions up the tree, leaving out the ancestor's own. A node at (10, 5) whose
// parent sits at (100, 20) directly under ancestor gives (110, 25). Scale and rotation of the
// parents are not applied. If ancestor is not above node, the result equals RectAgainstRoot.
PosRect NodeRectExtensions::RectAgainstOther(SceneNode* node, SceneNode* ancestor) {
    PosRect rect = Rect(node);
    // A node with no parent above it is the root: its ancestors add nothing (and the root's own
    // position, the screen centre, is never added).
    for (SceneNode* p = node->Parent(); p && p != ancestor && p->Parent(); p = p->Parent()) {
        const Vec2 pos = Pos(p);
        rect.x += pos.x;
        rect.y += pos.y;
    }
    return rect;
}

PosRect NodeRectExtensions::RectWithOffset(SceneNode* node, SceneNode* other) {
    PosRect rect = Rect(node);
    // Without this, a node measured against itself would have its position counted twice.
    if (node == other) return rect;
    const Vec2 pos = Pos(other);
    rect.x += pos.x;
    rect.y += pos.y;
    return rect;
}

// The parents' share of RectAgainstRoot: node's own position and the root's are both left out.
Vec2 NodeRectExtensions::OffsetToRoot(SceneNode* node) {
    Vec2 sum;
    for (SceneNode* p = node->Parent(); p && p->Parent(); p = p->Parent()) sum += Pos(p);
    return sum;
}

// Compares the anchored rectangles as they are, without the parents' offsets, so the answer is
// meaningful only for nodes whose positions are measured from the same point.
bool NodeRectExtensions::Intersects(SceneNode* a, SceneNode* b) {
    return RectExt::Intersects(Rect(a), Rect(b));
}

bool NodeRectExtensions::Intersects(SceneNode* a, SceneNode* b, Vec2 offset) {
    PosRect ra = Rect(a);
    // offset replaces a's position rather than being added to it; only a's size is kept.
    ra.x = offset.x;
    ra.y = offset.y;
    return RectExt::Intersects(ra, Rect(b));
}

Vec2 NodeRectExtensions::ScreenToAnchoredPos(SceneNode* canvas, Vec2 screenPos) {
    const Vec2 canvasSize = Size(canvas);
    Vec2 screenSize;
    if (platform::World* world = canvas->GetWorld()) {
        screenSize = {static_cast<float>(world->ScreenWidth()), static_cast<float>(world->ScreenHeight())};
    } else {
        // Without a world there is no screen to ask, so its size is derived as the canvas size
        // times the canvas scale.
        const Vec3 s = canvas->Rect().LocalScale();
        screenSize = {canvasSize.x * s.x, canvasSize.y * s.y};
    }
    // The viewport point: 0 to 1 across the screen. An empty screen reads as its centre.
    const Vec2 viewport{screenSize.x > 0.f ? screenPos.x / screenSize.x : 0.5f,
                        screenSize.y > 0.f ? screenPos.y / screenSize.y : 0.5f};
    // Shifts the origin from the corner to the canvas centre. On a 1600 x 1200 screen with an 800
    // x 600 canvas, the point (1200, 300) has viewport (0.75, 0.25) and gives (200, -150).
    return {viewport.x * canvasSize.x - canvasSize.x / 2.f, viewport.y * canvasSize.y - canvasSize.y / 2.f};
}

// The point is measured from the canvas centre, so node lands there only if its anchored position
// is measured from that centre too.
void NodeRectExtensions::SetFromScreenPos(SceneNode* node, SceneNode* canvas, Vec2 screenPos) {
    SetPos(node, ScreenToAnchoredPos(canvas, screenPos));
}

// With a root scale of 2, a screen amount of (100, 50) becomes (50, 25). An axis whose scale is 0
// keeps its amount unchanged.
Vec2 NodeRectExtensions::GetScaledPos(SceneNode* node, Vec2 screenAmount) {
    const Vec2 scale = RootScale(node);
    return {SafeDivide(screenAmount.x, scale.x), SafeDivide(screenAmount.y, scale.y)};
}

void NodeRectExtensions::SetScaledPos(SceneNode* node, Vec2 screenDelta) {
    AddPos(node, GetScaledPos(node, screenDelta));
}

// The root sits at the screen centre, so its position divided by its scale is half the canvas:
// (800, 450) at scale 2 gives (400, 225).
Vec2 NodeRectExtensions::CenterRootPoint(SceneNode* node) {
    return GetScaledPos(node, Pos(node->Root()));
}

// m picks a side per axis: 1 and -1 put a centre-pivoted node flush against opposite edges, 0 in
// the middle. With half a canvas of 400 and a width of 100, m.x = 1 gives 400 - 50 = 350, to which
// offset.x is added.
Vec2 NodeRectExtensions::AnchoredPosFromRoot(SceneNode* node, Vec2 m, Vec2 offset) {
    const Vec2 halfCanvas = CenterRootPoint(node);
    const Vec2 halfSize = Size(node) / 2.f;
    return {offset.x + m.x * halfCanvas.x - m.x * halfSize.x,
            offset.y + m.y * halfCanvas.y - m.y * halfSize.y};
}

Vec2 NodeRectExtensions::AnchorFromSize(SceneNode* node, Vec2 anchor) {
    const Vec2 size = Size(node);
    return {anchor.x * size.x, anchor.y * size.y};
}

// Amounts to |y| + height / 2 > half the canvas height, so a node partly over the edge counts as
// out. With half a canvas of 300 and a height of 100, 250 is still inside and 251 is out. Parent
// positions are not included; offsetPos is where a caller can supply them.
bool NodeRectExtensions::IsOutOfHeight(SceneNode* node, Vec2 offsetPos) {
    const float height = Height(node);
    return CenterRootPoint(node).y + height / 2.f < height + std::fabs(Y(node) + offsetPos.y);
}

// The same test on the x axis, except that the parents' positions are added here through
// OffsetToRoot.
bool NodeRectExtensions::IsOutOfWidth(SceneNode* node) {
    const float width = Width(node);
    return CenterRootPoint(node).x + width / 2.f < width + std::fabs(X(node) + OffsetToRoot(node).x);
}

// Gives the side of other on which node lies, per axis; equal coordinates count as -1, so 0 is
// never returned.
Vec2 NodeRectExtensions::PivotAgainstOther(SceneNode* node, SceneNode* other) {
    const Vec2 a = Pos(node);
    const Vec2 b = Pos(other);
    return {a.x > b.x ? 1.f : -1.f, a.y > b.y ? 1.f : -1.f};
}

// Limits the anchored position itself, not the node's edges: half the node can still reach past
// min or max. Each axis is held separately, and min should not exceed max on either.
void NodeRectExtensions::Clamp(SceneNode* node, Vec2 min, Vec2 max) {
    const Vec2 pos = Pos(node);
    SetPos(node,
           Vec2{MathExtensions::Clamp(pos.x, min.x, max.x), MathExtensions::Clamp(pos.y, min.y, max.y)});
}

}  // namespace Mirovan
