// Scripted fingers for tests: presses, moves and releases pointers at screen positions through the
// headless backend's PointerEventSystem, optionally running frames between the steps as a real finger
// would. Holds a reference to the backend, which must outlive it.
#pragma once

#include <map>

#include "platform/base/math.h"
#include "platform/headless/headless_backend.h"

namespace platform {
class SceneNode;
}

namespace platform::headless {

class ScriptedPointer {
public:
    explicit ScriptedPointer(HeadlessBackend& backend, float frameTime = 1.f / 60.f)
        : m_backend(backend), m_frameTime(frameTime) {}

    void Press(int id, Vec2 pos);
    // Moves from the pointer's current position to `to` in equal steps, running framesPerStep frames
    // before each step. The last step lands exactly on `to`.
    void Move(int id, Vec2 to, int steps = 1, int framesPerStep = 0);
    // Releases where the pointer is, or at a given position.
    void Release(int id);
    void Release(int id, Vec2 pos);
    void Cancel(int id);
    // Press and release at one place, framesHeld frames apart.
    void Tap(int id, Vec2 pos, int framesHeld = 0);
    // Press at `from`, move to `to` in steps (framesPerStep frames before each step and before the
    // release), release at `to`.
    void Drag(int id, Vec2 from, Vec2 to, int steps = 5, int framesPerStep = 1);

    // Runs frames of the scripted frame time.
    void Frames(int count);
    Vec2 Position(int id) const;

    // The screen position of the centre of a node's rectangle: where a finger aims to hit it.
    static Vec2 CentreOf(const SceneNode& node);

private:
    HeadlessBackend& m_backend;
    float m_frameTime;
    std::map<int, Vec2> m_positions;
};

}  // namespace platform::headless
