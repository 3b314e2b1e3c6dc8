// Pointer scripts: strokes of pointers (a press, moves, a release) with their times, written for a stated
// reference screen, read from a JSON file (see docs/input.md) and played into a PointerEventSystem by a
// PointerScriptPlayer. A file is outside input: one that is wrong in any way is refused as a whole, with a
// message naming the file and the fault, and plays nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace platform {

class PointerEventSystem;
class World;

enum class PointerAction { Press, Move, Release };

struct PointerScriptEvent {
    double time = 0.0;  // seconds from the start of playing
    int pointer = 0;
    PointerAction action = PointerAction::Press;
    Vec2 position;  // pixels of the reference screen, origin bottom-left, y up
};

struct PointerScript {
    // Guards against a runaway file: at most this many events, steps of moves counted one by one.
    static constexpr size_t kMaxEvents = 10000;
    static constexpr int kMaxSteps = 1000;
    static constexpr int kMaxPointerId = 99;
    static constexpr int kMaxScreenSide = 16384;
    // A file is read whole, only when it is a regular file of at most this size; nesting deeper than this
    // is refused before it is parsed.
    static constexpr size_t kMaxFileBytes = size_t{8} << 20;
    static constexpr size_t kMaxJsonDepth = 64;

    int screenWidth = 0;
    int screenHeight = 0;
    // In playing order: by time, and in file order where times are equal.
    std::vector<PointerScriptEvent> events;
};

struct PointerScriptRead {
    PointerScript script;
    // Empty when the script was read; else "file: where: what is wrong", and the script is empty.
    std::string error;
    bool ok() const { return error.empty(); }
};

PointerScriptRead ReadPointerScriptText(const std::string& text, const std::string& fileLabel);
PointerScriptRead ReadPointerScriptFile(const std::string& path);

// Plays a script: every event whose time has come goes to the pointer event system, its position scaled
// from the script's reference screen to the world's screen size of the moment. Holds references to both,
// which must outlive it.
class PointerScriptPlayer {
public:
    // An event is due when its time is at most this far ahead, so that times written to four decimals land
    // on the frame they name and not on the one after.
    static constexpr double kTimeTolerance = 0.0005;

    PointerScriptPlayer(PointerScript script, PointerEventSystem& pointers, const World& world);

    // Delivers the events due by `elapsed` seconds since playing began, in order.
    void PlayUntil(double elapsed);
    bool Done() const { return m_next >= m_script.events.size(); }

private:
    PointerScript m_script;
    PointerEventSystem& m_pointers;
    const World& m_world;
    size_t m_next = 0;
};

}  // namespace platform
