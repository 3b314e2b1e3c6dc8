/*
 * Flips the game's sound on a click and sets the marker from what the app system then reports. The
 * switch keeps no state of its own, so a change made elsewhere reaches the marker at the next
 * Render.
 */
#include "app/sound_switch.h"

#include "app/button_click.h"
#include "app/lntr_kvo_system.h"
#include "mirovan/core/find_system.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Luntor::Kivo {

void LntrKvoSoundSwitch::Start() {
    m_app = Mirovan::Core::FindSystem<LntrKvoSystem>();
    if (!m_app) platform::Log::Error("sound switch " + Node()->Name() + ": no app system, it does nothing");
    OnClick(*Node(), this, [this] { Toggle(); });
    Render();
}

void LntrKvoSoundSwitch::Toggle() {
    if (!m_app) return;
    m_app->SetIsSoundOn(!m_app->IsSoundOn());
    Render();
}

void LntrKvoSoundSwitch::Render() {
    // With no app system the marker shows, as for sound off.
    if (platform::SceneNode* marker = m_offMarker.Get()) marker->SetActive(!(m_app && m_app->IsSoundOn()));
}

}  // namespace Luntor::Kivo
