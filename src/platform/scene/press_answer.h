// A finger going down shows on its node in the very next frame: the node's images squash a little (wider,
// lower, standing on their bottom edge) while a finger holds it, and spring back with a small overshoot
// when the finger lifts or starts carrying the node. Only the drawing changes: the rectangle, hit tests,
// collisions and saved places stay as they are, so no tween or drop ever sees the squash.
// The pointer event system presses the nearest PressAnswer above what a finger hits.
#pragma once

#include <functional>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace platform {

class PressAnswer : public Component {
public:
    // The squash held while pressed: width and height factors of the images.
    static constexpr Vec2 kSquash{1.07f, 0.9f};
    // How long the spring back takes before the images are exactly as drawn before.
    static constexpr float kSpringTime = 0.3f;

    // A finger is down on the node (several fingers count; the squash shows from now on).
    void Press();
    // A finger has let go or taken the node away as a drag; the last one starts the spring back.
    void Release();
    bool IsPressed() const { return m_presses > 0; }
    // A node whose parts answer on their own (a strip of pictures) names the part under a screen point;
    // none means the node itself.
    std::function<PressAnswer*(Vec2 screenPos)> m_pickPart;
    PressAnswer* AnswerAt(Vec2 screenPos) {
        PressAnswer* part = m_pickPart ? m_pickPart(screenPos) : nullptr;
        return part ? part : this;
    }

    void Update(float dt) override;
    void OnDestroy() override;

private:
    void ApplyScale(Vec2 scale);

    int m_presses = 0;
    // Time since the spring back began; kSpringTime or more when at rest.
    float m_springTime = kSpringTime;
};

}  // namespace platform
