#include "privacypolicy/privacy_policy_button.h"

#include "mirovan/core/engine.h"
#include "platform/input/pointer_trigger.h"
#include "platform/scene/scene_node.h"
#include "privacypolicy/privacy_policy_manager.h"

namespace PrivacyPolicy {

namespace {

PrivacyPolicyManager* Manager() {
    Mirovan::Core::MrvEngine* engine = Mirovan::Core::MrvEngine::Instance();
    return engine ? engine->GetSystem<PrivacyPolicyManager>() : nullptr;
}

}  // namespace

void PrivacyPolicyButton::Start() {
    auto* trigger = Node()->GetComponent<platform::PointerTrigger>();
    if (!trigger) trigger = Node()->AddComponent<platform::PointerTrigger>();
    using platform::PointerEventKind;
    trigger->AddListener(PointerEventKind::PointerDown, this, [this](const platform::PointerInfo&) {
        if (auto* manager = Manager()) manager->OnButtonPressed(Node()->Rect());
    });
    trigger->AddListener(PointerEventKind::PointerUp, this, [this](const platform::PointerInfo&) {
        if (auto* manager = Manager()) manager->OnButtonUnpressed(Node()->Rect());
    });
    trigger->AddListener(PointerEventKind::PointerClick, this, [this](const platform::PointerInfo&) {
        PrivacyPolicyManager* manager = Manager();
        if (!manager) return;
        switch (m_action) {
            case PrivacyPolicyAction::PrivacyPolicy:
                manager->PPClick(Node()->Rect());
                break;
            case PrivacyPolicyAction::TermsOfService:
                manager->TOSClick(Node()->Rect());
                break;
            case PrivacyPolicyAction::Accept:
                manager->AcceptClick(Node()->Rect());
                break;
        }
    });
}

void PrivacyPolicyButton::OnDestroy() {
    if (auto* trigger = Node()->GetComponent<platform::PointerTrigger>()) trigger->RemoveListeners(this);
}

}  // namespace PrivacyPolicy
