#include "app/start_over_button.h"

#include "app/button_click.h"
#include "mirovan/core/find_system.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/object/core/object_sounds.h"
#include "mirovan/serialization/game_persisters.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Luntor::Kivo {

void LntrKvoStartOver::Start() {
    m_persisters = Mirovan::Core::FindSystem<Mirovan::Serialization::GamePersisters>();
    if (m_sceneId.empty()) platform::Log::Error("start-over button " + Node()->Name() + ": no scene named");
    if (platform::SceneNode* marker = m_doneMarker.Get()) marker->SetActive(false);
    OnClick(*Node(), this, [this] { StartOver(); });
}

bool LntrKvoStartOver::StartOver() {
    if (m_sceneId.empty()) return false;
    auto* kvo = m_persisters ? m_persisters->GetPersister<Mirovan::Kivo::KvoPersister>() : nullptr;
    if (!kvo) {
        platform::Log::Error("start-over button " + Node()->Name() + ": no play state to forget");
        return false;
    }
    if (!kvo->ForgetScene(m_persisters->Serializer(), m_sceneId)) return false;
    if (platform::SceneNode* marker = m_doneMarker.Get()) marker->SetActive(true);
    Mirovan::Kivo::ObjectSounds::Play(Mirovan::Kivo::ObjectSounds::Find(nullptr), m_sfx);
    return true;
}

}  // namespace Luntor::Kivo
