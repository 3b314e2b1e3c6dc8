/*
 * Shows the consent panel on a first start and runs it through its stages. StartSystem either
 * hides the node or starts a delay; UpdateSystem then plays the appearing tween, whose end unlocks
 * the buttons. A click on accept goes through the parental gate to Accept, which saves the consent
 * and plays the disappearing tween, whose end hides the node. m_lockButton makes the buttons deaf
 * during the delay and both tweens.
 */
#include "privacypolicy/privacy_policy_manager.h"

#include "mirovan/core/engine.h"
#include "mirovan/kivo/core/kvo_system.h"
#include "mirovan/locale/locale_fill.h"
#include "mirovan/locale/localization_manager.h"
#include "mirovan/serialization/game_persisters.h"
#include "mirovan/tween/core/tween_chainer.h"
#include "platform/scene/component_handle.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"
#include "privacypolicy/privacy_policy_persister.h"

namespace PrivacyPolicy {

PrivacyPolicyManager::PrivacyPolicyManager() = default;
PrivacyPolicyManager::~PrivacyPolicyManager() = default;

void PrivacyPolicyManager::StartSystem(Mirovan::Core::MrvEngine* engine) {
    m_system = engine ? engine->GetSystem<Mirovan::Kivo::KvoSystem>() : nullptr;
    m_gamePersisters = engine ? engine->GetSystem<Mirovan::Serialization::GamePersisters>() : nullptr;
    m_persister = m_gamePersisters ? m_gamePersisters->GetPersister<PrivacyPolicyPersister>() : nullptr;
    if (!m_persister) platform::Log::Error("privacy policy: no consent persister; the panel is not shown");
    // The node is hidden if one of these fails. A null engine also ends here, since it leaves
    // m_persister null, which is why engine is used below without a test.
    if (!m_persister || !m_persister->FirstStart() || !m_system || !m_system->m_PPAndTosActive) {
        Node()->SetActive(false);
        return;
    }
    Node()->SetActive(true);
    if (auto* locale = engine->GetSystem<Mirovan::Locale::LocalizationManager>())
        Mirovan::Locale::FillLocaleTexts(*Node(), *locale);
    // Otherwise the content could be seen during the delay, before the appearing tween starts.
    if (platform::FadeGroup* content = m_content.Get()) content->alpha = 0.f;
    m_appearTimer.emplace(m_appearDelay);
    m_lockButton = true;
}

void PrivacyPolicyManager::UpdateSystem(float dt) {
    // A false answer from UpdateTimer is taken as the end of the delay; the reset keeps the tween
    // from starting again next frame.
    if (m_appearTimer && !m_appearTimer->UpdateTimer(dt)) {
        m_appearTimer.reset();
        PlayPanelTween(kAppearTween, &PrivacyPolicyManager::OnAppeared);
    }
    if (m_tweener) m_tweener->Update(dt);
    // The end callbacks are handed to the tweener, so they only raise this flag; the tweener is
    // destroyed here, once its Update has returned.
    if (m_dropTweener) {
        m_dropTweener = false;
        m_tweener.reset();
    }
}

bool PrivacyPolicyManager::IsShown() const {
    return Node() && Node()->ActiveSelf();
}

void PrivacyPolicyManager::PlayPanelTween(const char* id, void (PrivacyPolicyManager::*then)()) {
    m_tweener = std::make_unique<Mirovan::Tween::CTweenChainer>(Mirovan::Tween::TweenerType::Simultaneous);
    m_tweener->Add(Node(), true);
    // A flag left over from the tween just replaced would make the next update destroy the new
    // one.
    m_dropTweener = false;
    if (!m_tweener->PlayExistingTween(id, [this, then] { (this->*then)(); }))
        platform::Log::Error(std::string("privacy policy: the panel has no tween \"") + id + "\"");
}

void PrivacyPolicyManager::OnAppeared() {
    m_lockButton = false;
    m_dropTweener = true;
}

void PrivacyPolicyManager::OnDisappeared() {
    m_lockButton = false;
    m_dropTweener = true;
    Node()->SetActive(false);
}

void PrivacyPolicyManager::OnButtonPressed(platform::NodeRect& clickedImage) {
    if (m_lockButton) return;
    clickedImage.SetLocalScale({0.95f, 0.95f, 1.f});
}

void PrivacyPolicyManager::OnButtonUnpressed(platform::NodeRect& clickedImage) {
    if (m_lockButton) return;
    clickedImage.SetLocalScale({1.f, 1.f, 1.f});
}

void PrivacyPolicyManager::PPClick(platform::NodeRect& clickedImage) {
    if (m_lockButton) return;
    OpenLink(m_privacyPolicyURL, "privacy policy");
    clickedImage.SetLocalScale({1.f, 1.f, 1.f});
}

void PrivacyPolicyManager::TOSClick(platform::NodeRect& clickedImage) {
    if (m_lockButton) return;
    OpenLink(m_termsOfServiceURL, "terms of service");
    clickedImage.SetLocalScale({1.f, 1.f, 1.f});
}

void PrivacyPolicyManager::OpenLink(const std::string& url, const char* what) {
    if (url.empty()) {
        platform::Log::Warning(std::string("privacy policy: no link to the ") + what + " is set");
        return;
    }
    Mirovan::Core::MrvEngine::OpenURLiOS(url);
}

void PrivacyPolicyManager::AcceptClick(platform::NodeRect& clickedImage) {
    if (m_lockButton) return;
    clickedImage.SetLocalScale({1.f, 1.f, 1.f});
    // Accepting the terms is a grown-up's act: it asks the parental gate, as the links do, and nothing
    // is written before the gate is passed. The gate may answer after the panel has gone.
    platform::CompHandle<PrivacyPolicyManager> self(this);
    Mirovan::Core::MrvEngine::AskGrownUp("consent", [self] {
        if (PrivacyPolicyManager* manager = self.Get()) manager->Accept();
    });
}

void PrivacyPolicyManager::Accept() {
    // AcceptClick sets no lock, so more than one gate answer could arrive. The lock stops a second
    // one during the disappearing tween, and IsShown stops one that comes later, when
    // OnDisappeared has lifted the lock.
    if (m_lockButton || !IsShown()) return;
    m_lockButton = true;
    if (m_persister) {
        m_persister->SetFirstStart(false);
        // A failed write is only logged: the panel still closes, with the first-start flag already
        // cleared in the persister.
        if (!m_persister->Save())
            platform::Log::Error(
                "privacy policy: the consent could not be written; the panel will ask again");
    }
    PlayPanelTween(kDisappearTween, &PrivacyPolicyManager::OnDisappeared);
}

}  // namespace PrivacyPolicy
