/*
 * Forwards pointer events on its node to the consent panel's manager, passing the node's rectangle
 * so that the manager can scale it. Start looks the manager up once and hooks three listeners;
 * m_action matters only to the click, where it picks the manager's method. OnDestroy unhooks them.
 */
#include "privacypolicy/privacy_policy_button.h"

#include "mirovan/core/find_system.h"
#include "platform/input/pointer_trigger.h"
#include "platform/scene/scene_node.h"
#include "privacypolicy/privacy_policy_manager.h"

namespace PrivacyPolicy {

void PrivacyPolicyButton::Start() {
    m_manager = Mirovan::Core::FindSystem<PrivacyPolicyManager>();
    auto* trigger = Node()->GetComponent<platform::PointerTrigger>();
    if (!trigger) trigger = Node()->AddComponent<platform::PointerTrigger>();
    using platform::PointerEventKind;
    // Registered with this as the owner, by which OnDestroy removes all three listeners; they
    // capture this and must not outlive the button.
    trigger->AddListener(PointerEventKind::PointerDown, this, [this](const platform::PointerInfo&) {
        if (m_manager) m_manager->OnButtonPressed(Node()->Rect());
    });
    trigger->AddListener(PointerEventKind::PointerUp, this, [this](const platform::PointerInfo&) {
        if (m_manager) m_manager->OnButtonUnpressed(Node()->Rect());
    });
    trigger->AddListener(PointerEventKind::PointerClick, this, [this](const platform::PointerInfo&) {
        if (!m_manager) return;
        switch (m_action) {
            case PrivacyPolicyAction::PrivacyPolicy:
                m_manager->PPClick(Node()->Rect());
                break;
            case PrivacyPolicyAction::TermsOfService:
                m_manager->TOSClick(Node()->Rect());
                break;
            case PrivacyPolicyAction::Accept:
                m_manager->AcceptClick(Node()->Rect());
                break;
        }
    });
}

void PrivacyPolicyButton::OnDestroy() {
    if (auto* trigger = Node()->GetComponent<platform::PointerTrigger>()) trigger->RemoveListeners(this);
}

}  // namespace PrivacyPolicy
