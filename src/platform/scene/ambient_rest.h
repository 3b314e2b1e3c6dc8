// When a scene's ambient animations come to rest: the endless loops and looping paths that run by
// themselves finish the cycle they are in and wait there once nobody has touched the screen for the
// scene's quiet time, so the picture stays still and the window can rest; the next touch sets them
// going again. The World keeps one per scene; pointer input tells it of every touch.
#pragma once

#include <cstdint>

#include "platform/scene/component.h"

namespace platform {

class World;

class AmbientRest {
public:
    // The quiet time of a scene that sets none (a SceneRest component sets it).
    static constexpr float kDefaultQuietTime = 30.f;

    explicit AmbientRest(const World& world) : m_world(world) {}

    // A new scene: nobody has touched it yet, and its quiet time is the default until it sets its own.
    void NewScene();
    // Seconds without a touch before the animations rest; 0 or less: they never rest.
    void SetQuietTime(float seconds) { m_quietTime = seconds; }
    float QuietTime() const { return m_quietTime; }

    // A pointer went down. While any is down the scene is not quiet.
    void Touched(bool anyDown);
    // A finger that is down moved or lifted: the quiet time starts again, but this is no new touch.
    void Stirred(bool anyDown);

    // The quiet time has passed since the last touch and no finger is down: an ambient loop that comes to
    // the end of a cycle waits there.
    bool Resting() const;
    // Whether an animation starting now is ambient: no finger can have set it going, as nobody has touched
    // the scene yet or the scene is resting.
    bool StartsAmbient() const { return m_touches == 0 || Resting(); }
    // Touches since the scene loaded.
    uint64_t Touches() const { return m_touches; }

private:
    const World& m_world;
    float m_quietTime = kDefaultQuietTime;
    double m_lastStir = 0.0;
    uint64_t m_touches = 0;
    bool m_anyDown = false;
};

// The scene's quiet time, read from its scene file. One per scene; the last one awakened counts.
class SceneRest : public Component {
public:
    // Seconds; 0 means the scene's animations never rest.
    float quietTime = AmbientRest::kDefaultQuietTime;

    template <class V>
    void Fields(V& f) {
        f("quietTime", quietTime);
    }

    void Awake() override;
};

}  // namespace platform
