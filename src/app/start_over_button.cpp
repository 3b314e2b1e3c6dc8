/*
 * Forgets a scene's saved play in two taps: Arm shows the confirm button and starts a countdown,
 * Update runs it down, and a tap on the confirm button while it runs calls StartOver. Cards
 * sharing one confirm button each put a listener on it, and the countdown tells which of them the
 * tap is for.
 */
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
    platform::SceneNode* confirm = m_confirm.Get();
    if (!confirm)
        platform::Log::Error("start-over button " + Node()->Name() +
                             ": no confirm button, so the card starts nothing over");
    if (confirm) confirm->SetActive(false);
    OnClick(*Node(), this, [this] { Arm(); });
    if (confirm)
        OnClick(*confirm, this, [this] {
            if (IsArmed()) StartOver();
        });
}

void LntrKvoStartOver::OnDestroy() {
    // The confirm button is a separate node that can outlive this card, and its listener holds
    // this card's pointer.
    if (platform::SceneNode* confirm = m_confirm.Get())
        if (auto* trigger = confirm->GetComponent<platform::PointerTrigger>()) trigger->RemoveListeners(this);
}

void LntrKvoStartOver::Update(float dt) {
    // A card that is not waiting must stop here: going on to Disarm would hide the shared button
    // while another card waits for it.
    if (!IsArmed()) return;
    m_waitLeft -= dt;
    if (!IsArmed()) Disarm();
}

void LntrKvoStartOver::Arm() {
    platform::SceneNode* confirm = m_confirm.Get();
    if (!confirm || m_sceneId.empty()) return;
    // The other cards' countdowns are zeroed directly, so their Update has nothing left to run out
    // and cannot hide the button that this card is about to show.
    for (LntrKvoStartOver* card : Node()->Root()->GetComponentsInChildren<LntrKvoStartOver>())
        if (card != this && card->m_confirm.Get() == confirm) card->m_waitLeft = 0.f;
    // A time of 0 or less would leave the card unarmed with its button showing, so it becomes 1
    // second.
    m_waitLeft = m_confirmFor > 0.f ? m_confirmFor : 1.f;
    confirm->SetActive(true);
}

void LntrKvoStartOver::Disarm() {
    m_waitLeft = 0.f;
    if (platform::SceneNode* confirm = m_confirm.Get()) confirm->SetActive(false);
}

bool LntrKvoStartOver::StartOver() {
    // Disarming first means one confirmation gives one attempt, whether or not the save can be
    // written.
    Disarm();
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
