/*
 * Turns a JSON pointer script into one list of events in time order, and plays that list into a
 * PointerEventSystem as time reaches each event. ReadScript checks the document and has ReadStroke
 * append each stroke's events to the shared list; it then refuses strokes of one pointer that
 * overlap and sorts the whole. The first fault ends the reading, so a script is either read
 * entirely or answered with a message. PlayUntil relies on that order, since it stops at the first
 * event that is not yet due.
 */
#include "platform/input/pointer_script.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/content/field_json.h"
#include "platform/input/pointer_event_system.h"
#include "platform/scene/world.h"
#include "platform/services/bounded_file.h"

namespace platform {

namespace {

// Thrown inside the reader only, to leave at the first fault; ReadPointerScriptText turns it into the
// message of the result.
struct Fault {
    std::string message;
};

// Stream formatting keeps messages short: 1.5 reads as 1.5, where std::to_string would give
// 1.500000.
std::string Number(double v) {
    std::ostringstream ss;
    ss << v;
    return ss.str();
}

// Strokes and points are indexed from 0 in the code and counted from 1 in messages: index 0 reads
// as "stroke 1".
std::string StrokeAt(size_t stroke) {
    return "stroke " + std::to_string(stroke + 1);
}

std::string PointAt(size_t stroke, size_t point) {
    return StrokeAt(stroke) + ", point " + std::to_string(point + 1);
}

// Refusing unknown names makes a misspelt optional field, such as "step" for "steps", an error
// instead of a silent default. `where` is a ready prefix ending in ": ", or empty at the top
// level.
void OnlyFields(const Json& object, std::initializer_list<const char*> known, const std::string& where) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
            throw Fault{where + "unknown field \"" + it.key() + "\""};
}

// The reference points into `object`, so it is good only while the parsed document lives. `wanted`
// finishes the sentence of the message.
const Json& Field(const Json& object, const char* name, const std::string& where, const char* wanted) {
    auto it = object.find(name);
    if (it == object.end()) throw Fault{where + "missing \"" + name + "\": give " + wanted};
    return *it;
}

int WholeNumber(const Json& j, int lo, int hi, const std::string& what) {
    // The type is tested first because get on a non-number throws the library's own exception,
    // which the reader does not catch as a Fault. A value written 3.0 is a float to the library
    // and is refused. An unsigned value too large for int64_t turns negative and falls below `lo`,
    // which is 0 or 1 in the calls here.
    if (!j.is_number_integer() || j.get<int64_t>() < lo || j.get<int64_t>() > hi)
        throw Fault{what + " must be a whole number from " + std::to_string(lo) + " to " +
                    std::to_string(hi)};
    return static_cast<int>(j.get<int64_t>());
}

// A number too large for what it becomes (a double for times, a float for positions) is refused here, and
// so is one past any double: the text it came from holds a stand-in that no fitting number reaches.
template <class T>
T FittingNumber(const Json& j, const std::string& what) {
    if (!j.is_number()) throw Fault{what + " must be a number"};
    if (!NumberFits<T>(j.get<double>())) throw Fault{what + " is a number out of range"};
    return static_cast<T>(j.get<double>());
}

PointerAction ActionOf(const Json& j, const std::string& where) {
    if (!j.is_string()) throw Fault{where + "\"action\" must be press, move or release"};
    const std::string name = j.get<std::string>();
    if (name == "press") return PointerAction::Press;
    if (name == "move") return PointerAction::Move;
    if (name == "release") return PointerAction::Release;
    throw Fault{where + "unknown pointer action \"" + name + "\": use press, move or release"};
}

const char* NameOf(PointerAction action) {
    switch (action) {
        case PointerAction::Press:
            return "press";
        case PointerAction::Move:
            return "move";
        case PointerAction::Release:
            return "release";
    }
    return "?";
}

// What the overlap check needs of a stroke once its events are in the shared list: the pointer and
// the time from press to release.
struct Stroke {
    int pointer = 0;
    double start = 0.0;
    double end = 0.0;
};

// Appends one stroke's events (its moves' steps spelled out) and answers its pointer and time span.
Stroke ReadStroke(const Json& desc, size_t index, std::vector<PointerScriptEvent>& events) {
    const std::string where = StrokeAt(index) + ": ";
    if (!desc.is_object()) throw Fault{where + "a stroke is an object with \"pointer\" and \"points\""};
    OnlyFields(desc, {"pointer", "points", "comment"}, where);
    Stroke stroke;
    stroke.pointer = WholeNumber(Field(desc, "pointer", where, "the pointer id"), 0,
                                 PointerScript::kMaxPointerId, where + "\"pointer\"");
    const Json& points = Field(desc, "points", where, "the stroke's press, moves and release");
    // With a single point the same entry would have to be both the press and the release.
    if (!points.is_array() || points.size() < 2)
        throw Fault{where + "\"points\" must be a list of at least a press and a release"};

    // The point before, for the order check and as the start of a move's steps. It is not read
    // while i is 0: the first point must be a press, and a press cannot have steps.
    PointerScriptEvent last;
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string at = PointAt(index, i) + ": ";
        const Json& p = points[i];
        if (!p.is_object()) throw Fault{at + "a point is an object with \"time\", \"action\" and \"at\""};
        OnlyFields(p, {"time", "action", "at", "steps"}, at);
        PointerScriptEvent e;
        e.pointer = stroke.pointer;
        e.action = ActionOf(Field(p, "action", at, "press, move or release"), at);
        e.time = FittingNumber<double>(Field(p, "time", at, "the seconds from the start"), at + "\"time\"");
        if (e.time < 0.0) throw Fault{at + "\"time\" must not be negative"};
        const Json& pos = Field(p, "at", at, "the position as [x, y] in pixels of the reference screen");
        if (!pos.is_array() || pos.size() != 2) throw Fault{at + "\"at\" must be [x, y]"};
        e.position = {FittingNumber<float>(pos[0], at + "x"), FittingNumber<float>(pos[1], at + "y")};

        // The place in the list alone decides the action: four points must be press, move, move,
        // release.
        const PointerAction wanted = i == 0                   ? PointerAction::Press
                                     : i + 1 == points.size() ? PointerAction::Release
                                                              : PointerAction::Move;
        if (e.action != wanted)
            throw Fault{at + "a " + NameOf(e.action) + " cannot stand here: a stroke is a press, moves and " +
                        "a release, in that order (expected a " + NameOf(wanted) + ")"};
        // Equal times are allowed, so a press and a release may share an instant; the stable sort
        // later keeps them in this order.
        if (i > 0 && e.time < last.time)
            throw Fault{at + "time " + Number(e.time) + " goes backwards: the point before is at " +
                        Number(last.time)};

        int steps = 1;
        if (auto it = p.find("steps"); it != p.end()) {
            if (e.action != PointerAction::Move) throw Fault{at + "\"steps\" is for moves only"};
            steps = WholeNumber(*it, 1, PointerScript::kMaxSteps, at + "\"steps\"");
        }
        // `events` already holds the strokes read before, so the limit is for the whole script. It
        // is tested before anything is appended, with the point itself counted as one of its
        // steps.
        if (events.size() + static_cast<size_t>(steps) > PointerScript::kMaxEvents)
            throw Fault{"more than " + std::to_string(PointerScript::kMaxEvents) +
                        " pointer events: split the script or use fewer steps"};
        // A move of several steps goes in equal parts of time and way from the point before; the last step
        // lands exactly on the point.
        for (int s = 1; s < steps; ++s) {
            // From time 1 at x 0 to time 2 at x 100 in 4 steps, the loop adds 1.25 at 25, 1.5 at
            // 50 and 1.75 at 75; the point itself follows as the fourth. With one step the loop
            // adds nothing.
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            PointerScriptEvent step = e;
            step.time = last.time + (e.time - last.time) * static_cast<double>(s) / steps;
            step.position = last.position + (e.position - last.position) * t;
            events.push_back(step);
        }
        events.push_back(e);
        last = e;
        if (i == 0) stroke.start = e.time;
    }
    stroke.end = last.time;
    return stroke;
}

PointerScript ReadScript(const std::string& original) {
    // A number past a double would fail the whole parse without saying where it stands: the prescan puts a
    // stand-in in its place, which the field that holds it then refuses by name.
    const JsonPrescan pre = PrescanJson(original, PointerScript::kMaxJsonDepth);
    if (!pre.error.empty()) throw Fault{"JSON " + pre.error};
    // Refers to either string without a copy; both stay alive until the function returns.
    const std::string& text = pre.rewritten ? *pre.rewritten : original;
    // With exceptions off, a failed parse comes back as a discarded value, which is tested next.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        // Parse again with exceptions only to learn where it broke.
        std::string where = "not valid JSON";
        try {
            const Json reparsed = Json::parse(text);
            (void)reparsed;
        } catch (const Json::exception& e) {
            std::string what = e.what();
            // Keep the library's "parse error at line 3, column 5: ...", not its error code.
            if (const size_t tag = what.find("] "); tag != std::string::npos) what = what.substr(tag + 2);
            where += " (" + what + ")";
        }
        throw Fault{where};
    }
    if (!doc.is_object()) throw Fault{"a pointer script is an object with \"screen\" and \"strokes\""};
    OnlyFields(doc, {"screen", "strokes", "comment"}, "");

    PointerScript script;
    const Json& screen = Field(doc, "screen", "", "the reference screen size as [width, height]");
    if (!screen.is_array() || screen.size() != 2) throw Fault{"\"screen\" must be [width, height]"};
    script.screenWidth = WholeNumber(screen[0], 1, PointerScript::kMaxScreenSide, "the screen width");
    script.screenHeight = WholeNumber(screen[1], 1, PointerScript::kMaxScreenSide, "the screen height");

    const Json& strokes = Field(doc, "strokes", "", "the list of strokes");
    if (!strokes.is_array()) throw Fault{"\"strokes\" must be a list of strokes"};
    // The strokes read so far for each pointer id, with their index for the message. Both ends of
    // a span count as down: after a stroke from 0 to 1, one from 1 to 2 is refused and one from
    // 1.5 to 2 is accepted. At a shared instant, the order of release and press would otherwise
    // hang on which stroke the file lists first.
    std::map<int, std::vector<std::pair<Stroke, size_t>>> byPointer;
    for (size_t i = 0; i < strokes.size(); ++i) {
        const Stroke stroke = ReadStroke(strokes[i], i, script.events);
        // One pointer cannot be pressed twice at once: its strokes must not overlap in time.
        for (const auto& [other, j] : byPointer[stroke.pointer])
            if (stroke.start <= other.end && other.start <= stroke.end)
                throw Fault{StrokeAt(i) + ": pointer " + std::to_string(stroke.pointer) +
                            " is still down in " + StrokeAt(j) + " (" + Number(other.start) + " to " +
                            Number(other.end) + "): give it another pointer id or another time"};
        byPointer[stroke.pointer].push_back({stroke, i});
    }
    // Strokes of different pointers interleave; a stable sort keeps each stroke's own order.
    std::stable_sort(
        script.events.begin(), script.events.end(),
        [](const PointerScriptEvent& a, const PointerScriptEvent& b) { return a.time < b.time; });
    return script;
}

}  // namespace

// Only a Fault becomes a message; other exceptions pass through to the caller. After a fault the
// script in the result is still the default one, as the assignment was never reached.
PointerScriptRead ReadPointerScriptText(const std::string& text, const std::string& fileLabel) {
    PointerScriptRead read;
    try {
        read.script = ReadScript(text);
    } catch (const Fault& fault) {
        read.error = fileLabel + ": " + fault.message;
    }
    return read;
}

PointerScriptRead ReadPointerScriptFile(const std::string& path) {
    std::string error;
    const auto text = ReadBoundedFile(path, PointerScript::kMaxFileBytes, error);
    // A file that cannot be read is reported in the same "path: message" form as a fault in its
    // text.
    if (!text) {
        PointerScriptRead read;
        read.error = path + ": " + error;
        return read;
    }
    return ReadPointerScriptText(*text, path);
}

// The pointer system cannot be copied, so the player refers to the caller's and must not outlive
// it.
PointerScriptPlayer::PointerScriptPlayer(PointerScript script, PointerEventSystem& pointers,
                                         const World& world)
    : m_script(std::move(script)), m_pointers(pointers), m_world(world) {}

// `elapsed` is the total time since the script began, not the time since the last call. One call
// delivers every event that has come due, so a long frame may bring a press, its moves and its
// release together. The events must already be in time order: a script built in code is not sorted
// here, and a late event ahead of an early one holds it back.
void PointerScriptPlayer::PlayUntil(double elapsed) {
    // A script made in code without a reference screen is taken as written for this one.
    const float sx = m_script.screenWidth > 0 ? static_cast<float>(m_world.ScreenWidth()) /
                                                    static_cast<float>(m_script.screenWidth)
                                              : 1.f;
    const float sy = m_script.screenHeight > 0 ? static_cast<float>(m_world.ScreenHeight()) /
                                                     static_cast<float>(m_script.screenHeight)
                                               : 1.f;
    // The tolerance lets an event play when added-up frame times land a hair below its time,
    // instead of one frame later.
    while (!Done() && m_script.events[m_next].time <= elapsed + kTimeTolerance) {
        // The index moves on before the delivery, which can run listeners, so an event is not
        // delivered again if playing is re-entered from one.
        const PointerScriptEvent& e = m_script.events[m_next++];
        // Each axis has its own scale: a script for 1000 by 500 on a screen of 2000 by 1500 takes
        // (100, 100) to (200, 300). A path is therefore stretched when the proportions differ.
        const Vec2 at{e.position.x * sx, e.position.y * sy};
        switch (e.action) {
            case PointerAction::Press:
                m_pointers.PointerDown(e.pointer, at);
                break;
            case PointerAction::Move:
                m_pointers.PointerMove(e.pointer, at);
                break;
            case PointerAction::Release:
                m_pointers.PointerUp(e.pointer, at);
                break;
        }
    }
}

}  // namespace platform
