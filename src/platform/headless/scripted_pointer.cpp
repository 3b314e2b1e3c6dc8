/*
 * Sends pointer events straight to the backend's pointer system and remembers, per id, the last
 * position sent, which is where the next Move or bare Release starts from. Tap and Drag are built
 * from Press, Move, Frames and Release. Only Frames makes time pass, so with zero frames a whole
 * gesture falls between two frames.
 */
#include "platform/headless/scripted_pointer.h"

#include <algorithm>

#include "platform/scene/scene_node.h"

namespace platform::headless {

void ScriptedPointer::Press(int id, Vec2 pos) {
    m_positions[id] = pos;
    m_backend.Pointers().PointerDown(id, pos);
}

void ScriptedPointer::Move(int id, Vec2 to, int steps, int framesPerStep) {
    const Vec2 from = Position(id);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        Frames(framesPerStep);
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // From x 0 to x 100 in 4 steps this sends 25, 50 and 75, then `to` itself, so rounding
        // cannot leave the pointer beside it.
        const Vec2 pos = i == steps ? to : from + (to - from) * t;
        m_positions[id] = pos;
        m_backend.Pointers().PointerMove(id, pos);
    }
}

void ScriptedPointer::Release(int id) {
    Release(id, Position(id));
}

void ScriptedPointer::Release(int id, Vec2 pos) {
    m_positions[id] = pos;
    m_backend.Pointers().PointerUp(id, pos);
}

void ScriptedPointer::Cancel(int id) {
    m_backend.Pointers().PointerCancel(id);
}

void ScriptedPointer::Tap(int id, Vec2 pos, int framesHeld) {
    Press(id, pos);
    Frames(framesHeld);
    Release(id, pos);
}

void ScriptedPointer::Drag(int id, Vec2 from, Vec2 to, int steps, int framesPerStep) {
    Press(id, from);
    Move(id, to, steps, framesPerStep);
    Frames(framesPerStep);
    Release(id, to);
}

void ScriptedPointer::Frames(int count) {
    m_backend.StepFrames(count, m_frameTime);
}

// Cancelled and released ids keep their last position; an id not seen yet reads as a default Vec2.
Vec2 ScriptedPointer::Position(int id) const {
    auto it = m_positions.find(id);
    return it != m_positions.end() ? it->second : Vec2{};
}

Vec2 ScriptedPointer::CentreOf(const SceneNode& node) {
    const auto corners = node.Rect().WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace platform::headless
