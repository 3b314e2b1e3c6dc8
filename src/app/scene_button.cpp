#include "app/scene_button.h"

#include "app/button_click.h"
#include "app/lntr_kvo_parental_gate.h"
#include "app/lntr_kvo_system.h"
#include "mirovan/core/find_system.h"
#include "mirovan/kivo/object/core/object_sounds.h"
#include "platform/scene/component_handle.h"
#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"

namespace Luntor::Kivo {

// The load comes first and the sound after it, so a scene that cannot be opened stays silent.
bool OpenScene(platform::World& world, const std::string& sceneId, const Mirovan::Audio::SfxData& sfx) {
    if (!world.LoadScene(sceneId)) {
        platform::Log::Error("scene button: cannot open the scene \"" + sceneId + "\"");
        return false;
    }
    // Sound effects outlive the scene change.
    Mirovan::Kivo::ObjectSounds::Play(Mirovan::Kivo::ObjectSounds::Find(nullptr), sfx);
    return true;
}

void LntrKvoSceneButton::Start() {
    m_app = Mirovan::Core::FindSystem<LntrKvoSystem>();
    m_gate = Mirovan::Core::FindSystem<LntrKvoParentalGate>();
    if (m_sceneId.empty()) platform::Log::Error("scene button " + Node()->Name() + ": no scene to open");
    OnClick(*Node(), this, [this] { Press(); });
}

void LntrKvoSceneButton::Press() {
    platform::World* world = Node()->GetWorld();
    if (!world || m_sceneId.empty()) return;
    if (!m_askGrownUp || !m_app || !m_app->m_parentalGate) {
        OpenScene(*world, m_sceneId, m_sfx);
        return;
    }
    if (!m_gate) {
        platform::Log::Error("scene button " + Node()->Name() + ": no parental gate; \"" + m_sceneId +
                             "\" stays closed");
        return;
    }
    // The gate lives across scenes and may answer after this button is gone: the answer holds copies.
    // One pass serves the visit: what asks a grown-up inside the scene does not ask again.
    platform::CompHandle<LntrKvoParentalGate> asked(m_gate);
    m_gate->Ask("scene " + m_sceneId, [world, asked, scene = m_sceneId, sfx = m_sfx] {
        if (OpenScene(*world, scene, sfx))
            if (LntrKvoParentalGate* g = asked.Get()) g->KeepPassFor(scene);
    });
}

}  // namespace Luntor::Kivo
