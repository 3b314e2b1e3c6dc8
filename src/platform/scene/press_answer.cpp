#include "platform/scene/press_answer.h"

#include <cmath>

#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"

namespace platform {

void PressAnswer::Press() {
    ++m_presses;
    m_springTime = kSpringTime;
    ApplyScale(kSquash);
}

void PressAnswer::Release() {
    if (m_presses == 0) return;
    if (--m_presses > 0) return;
    m_springTime = 0.f;
    WakeFrames();
}

void PressAnswer::Update(float dt) {
    // Held or sprung back: nothing moves until the last finger lifts.
    if (m_presses > 0 || m_springTime >= kSpringTime) {
        RestFrames();
        return;
    }
    m_springTime += dt;
    if (m_springTime >= kSpringTime) {
        ApplyScale({1.f, 1.f});
        return;
    }
    // A damped swing from the squash through rest to a little stretch and back: about one and a half
    // swings in the spring time, fading to nothing.
    const float t = m_springTime / kSpringTime;
    const float swing = std::exp(-4.f * t) * std::cos(3.f * 3.14159265f * t) * (1.f - t);
    ApplyScale({1.f + (kSquash.x - 1.f) * swing, 1.f + (kSquash.y - 1.f) * swing});
}

void PressAnswer::OnDestroy() {
    m_presses = 0;
}

void PressAnswer::ApplyScale(Vec2 scale) {
    for (const auto& c : Node()->Components())
        if (auto* image = dynamic_cast<ImageView*>(c.get())) image->drawScale = scale;
}

}  // namespace platform
