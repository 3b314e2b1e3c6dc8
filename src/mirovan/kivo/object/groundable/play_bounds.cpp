/*
 * Works out the visible play rectangle and measures nodes against it, in root space with y upwards
 * and each rectangle's x and y at its centre. Screen and Of make the bounds, which the other
 * functions take as an argument; only JumpInside moves a node. Nothing is stored, so a caller
 * needs new bounds after the screen or play area changes.
 */
#include "mirovan/kivo/object/groundable/play_bounds.h"

#include <algorithm>

#include "mirovan/helpers/node_rect_extensions.h"
#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"

namespace Mirovan::Kivo {

using NRE = NodeRectExtensions;

namespace {

float Left(const PosRect& r) {
    return r.x - r.w / 2.f;
}
float Right(const PosRect& r) {
    return r.x + r.w / 2.f;
}
float Bottom(const PosRect& r) {
    return r.y - r.h / 2.f;
}
float Top(const PosRect& r) {
    return r.y + r.h / 2.f;
}

// Where a centre of the given size may lie on one axis to stay within [low, high]: the nearest such
// place to at, or the middle when the size does not fit.
float Inside(float at, float size, float low, float high) {
    // A size of 100 within -400 to 400 allows centres from -350 to 350, so 380 becomes 350.
    const float from = low + size / 2.f;
    const float to = high - size / 2.f;
    // Must come before the clamp, which is undefined when its lower limit exceeds its upper one.
    if (from > to) return (low + high) / 2.f;
    return std::clamp(at, from, to);
}

}  // namespace

PosRect PlayBounds::Screen(SceneNode* node) {
    if (!node) return {};
    // Without a world, the root's centre point serves as the half size.
    platform::Vec2 half = NRE::CenterRootPoint(node);
    if (platform::World* world = node->GetWorld()) {
        const platform::Vec2 pixels{static_cast<float>(world->ScreenWidth()),
                                    static_cast<float>(world->ScreenHeight())};
        half = NRE::GetScaledPos(node, pixels) / 2.f;
    }
    return {0.f, 0.f, half.x * 2.f, half.y * 2.f};
}

PosRect PlayBounds::Of(SceneNode* node, SceneNode* playArea) {
    const PosRect screen = Screen(node);
    if (!playArea) return screen;
    const PosRect area = NRE::RectAgainstRoot(playArea);
    // The inner edge of each pair wins: a screen from -512 to 512 and an area from -800 to 300
    // give -512 to 300, so centre -106 and width 812.
    const float left = std::max(Left(screen), Left(area));
    const float right = std::min(Right(screen), Right(area));
    const float bottom = std::max(Bottom(screen), Bottom(area));
    const float top = std::min(Top(screen), Top(area));
    // A play area out of sight would keep nothing anywhere the child can reach.
    if (right <= left || top <= bottom) return screen;
    return {(left + right) / 2.f, (bottom + top) / 2.f, right - left, top - bottom};
}

bool PlayBounds::IsOutOfHeight(SceneNode* node, const PosRect& bounds, float dy) {
    PosRect r = NRE::RectAgainstRoot(node);
    r.y += dy;
    return Top(r) > Top(bounds) || Bottom(r) < Bottom(bounds);
}

bool PlayBounds::IsBelowBottom(SceneNode* node, const PosRect& bounds) {
    return Bottom(NRE::RectAgainstRoot(node)) < Bottom(bounds);
}

// Such a node is also out of height, so SetBeganLanded has to ask this first.
bool PlayBounds::IsWhollyBelow(SceneNode* node, const PosRect& bounds) {
    return Top(NRE::RectAgainstRoot(node)) < Bottom(bounds);
}

bool PlayBounds::IsOutOfWidth(SceneNode* node, const PosRect& bounds) {
    const PosRect r = NRE::RectAgainstRoot(node);
    return Right(r) > Right(bounds) || Left(r) < Left(bounds);
}

// With the bottom at -384, height 100, gap 10 and an ancestors' offset of 20, the result is -344.
float PlayBounds::YAboveBottom(SceneNode* node, const PosRect& bounds, float gap) {
    // The node's own y: its ancestors' offset is taken back out of the root-space height.
    return Bottom(bounds) + NRE::Height(node) / 2.f + gap - NRE::OffsetToRoot(node).y;
}

float PlayBounds::InwardX(SceneNode* node, const PosRect& bounds) {
    const PosRect r = NRE::RectAgainstRoot(node);
    const bool outLeft = Left(r) < Left(bounds);
    const bool outRight = Right(r) > Right(bounds);
    if (outLeft != outRight) return outLeft ? 1.f : -1.f;
    // The sign is never 0, so a node centred on the bounds still gets a direction: right.
    return r.x <= bounds.x ? 1.f : -1.f;
}

bool PlayBounds::JumpInside(SceneNode* node, const PosRect& bounds) {
    if (!node) return false;
    const PosRect r = NRE::RectAgainstRoot(node);
    const platform::Vec2 to{Inside(r.x, r.w, Left(bounds), Right(bounds)),
                            Inside(r.y, r.h, Bottom(bounds), Top(bounds))};
    // Exact comparison works because the clamp returns a value already in range unchanged.
    if (to.x == r.x && to.y == r.y) return false;
    NRE::AddPos(node, {to.x - r.x, to.y - r.y});
    return true;
}

}  // namespace Mirovan::Kivo
