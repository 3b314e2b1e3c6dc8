#include "app/sound_switch.h"

#include "app/button_click.h"
#include "app/lntr_kvo_system.h"
#include "mirovan/core/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Luntor::Kivo {

namespace {

LntrKvoSystem* App() {
    Mirovan::Core::MrvEngine* engine = Mirovan::Core::MrvEngine::Instance();
    return engine ? engine->GetSystem<LntrKvoSystem>() : nullptr;
}

}  // namespace

void LntrKvoSoundSwitch::Start() {
    if (!App()) platform::Log::Error("sound switch " + Node()->Name() + ": no app system, it does nothing");
    OnClick(*Node(), this, [this] { Toggle(); });
    Render();
}

void LntrKvoSoundSwitch::Toggle() {
    LntrKvoSystem* app = App();
    if (!app) return;
    app->SetIsSoundOn(!app->IsSoundOn());
    Render();
}

void LntrKvoSoundSwitch::Render() {
    LntrKvoSystem* app = App();
    if (platform::SceneNode* marker = m_offMarker.Get()) marker->SetActive(!(app && app->IsSoundOn()));
}

}  // namespace Luntor::Kivo
