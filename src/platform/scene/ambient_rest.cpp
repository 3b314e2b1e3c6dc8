#include "platform/scene/ambient_rest.h"

#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"

namespace platform {

void AmbientRest::NewScene() {
    m_quietTime = kDefaultQuietTime;
    m_lastStir = m_world.Time();
    m_touches = 0;
    m_anyDown = false;
}

void AmbientRest::Touched(bool anyDown) {
    ++m_touches;
    Stirred(anyDown);
}

void AmbientRest::Stirred(bool anyDown) {
    m_lastStir = m_world.Time();
    m_anyDown = anyDown;
}

bool AmbientRest::Resting() const {
    return m_quietTime > 0.f && !m_anyDown && m_world.Time() - m_lastStir >= m_quietTime;
}

void SceneRest::Awake() {
    if (World* world = Node()->GetWorld()) world->Ambient().SetQuietTime(quietTime);
}

}  // namespace platform
