/*
 * Opens the rate prompt, plays its tweens and acts on the answer. StartSystem() has to run first:
 * it fetches the other systems and builds the two chainers that UpdateSystem() advances.
 * AddCount() and Show() work on the count held by the persister, while OnButtonPress() leaves
 * closing, saving and opening the store to its tween's callback.
 */
#include "rategame/rate_game_manager.h"

#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/core/engine.h"
#include "mirovan/kivo/core/kvo_system.h"
#include "mirovan/locale/locale_fill.h"
#include "mirovan/locale/localization_manager.h"
#include "mirovan/serialization/game_persisters.h"
#include "mirovan/tween/core/tween_chainer.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"
#include "rategame/rate_persister.h"

namespace RateGameSystem {

RateGameManager::RateGameManager() = default;
// Defined here because the header only forward-declares CTweenChainer, and unique_ptr needs the
// full type to delete it.
RateGameManager::~RateGameManager() = default;

void RateGameManager::StartSystem(Mirovan::Core::MrvEngine* engine) {
    m_system = engine ? engine->GetSystem<Mirovan::Kivo::KvoSystem>() : nullptr;
    auto* audio = engine ? engine->GetSystem<Mirovan::Audio::AudioSystem>() : nullptr;
    m_sfxManager = audio ? audio->GetManager<Mirovan::Audio::SfxManager>() : nullptr;
    // No scene names the prompt's press sound: it is readied here.
    if (m_sfxManager) m_sfxManager->PrepareSounds({kPressSound});
    m_persisters = engine ? engine->GetSystem<Mirovan::Serialization::GamePersisters>() : nullptr;
    m_locale = engine ? engine->GetSystem<Mirovan::Locale::LocalizationManager>() : nullptr;
    m_persister = m_persisters ? m_persisters->GetPersister<RatePersister>() : nullptr;
    // Without a persister IsStopShowRate() answers true, which makes Show() return early, and
    // AddCount() does nothing.
    if (!m_persister) platform::Log::Error("rate prompt: no rate persister; the prompt never opens");

    using Mirovan::Tween::CTweenChainer;
    using Mirovan::Tween::TweenerType;
    m_buttonPressTweener = std::make_unique<CTweenChainer>(TweenerType::Simultaneous);
    for (const platform::NodeRef* button : {&m_buttonClose, &m_buttonYes, &m_buttonNo})
        if (button->Get()) m_buttonPressTweener->Add(button->Get(), true);
    m_visibilityTweener = std::make_unique<CTweenChainer>(TweenerType::Simultaneous);
    if (m_viewObj.Get()) m_visibilityTweener->Add(m_viewObj.Get(), true);
    // Picked once per start; with no KvoSystem the Android link is the fallback.
    m_url = m_system && m_system->IsAmazon() ? m_rateGameUrlAmazon : m_rateGameUrlAndroid;
}

void RateGameManager::UpdateSystem(float dt) {
    if (m_buttonPressTweener) m_buttonPressTweener->Update(dt);
    if (m_visibilityTweener) m_visibilityTweener->Update(dt);
}

void RateGameManager::AddCount() {
    if (m_persister) m_persister->SetRateGameCount(m_persister->RateGameCount() + 1);
}

bool RateGameManager::IsExceedCounter() const {
    return m_persister && m_persister->RateGameCount() >= m_showCounter;
}

bool RateGameManager::IsStopShowRate() const {
    return !m_persister || m_persister->StopRateGame();
}

bool RateGameManager::IsShown() const {
    return m_viewObj.Get() && m_viewObj.Get()->ActiveSelf();
}

void RateGameManager::Show(bool checkCounter) {
    if (IsStopShowRate()) return;
    // m_persister is not null here, as IsStopShowRate() has already returned true without one.
    // With m_showCounter at 5, a count of 4 returns and a count of 5 opens; an unchecked request
    // opens at any count.
    if (checkCounter && m_persister->RateGameCount() < m_showCounter) return;
    m_persister->SetRateGameCount(0);
    platform::SceneNode* view = m_viewObj.Get();
    if (!view) return;
    // Filled at each opening, so the texts follow the language in use at that moment.
    if (m_locale) Mirovan::Locale::FillLocaleTexts(*view, *m_locale);
    view->SetActive(true);
    if (m_visibilityTweener) m_visibilityTweener->PlayExistingTween(kShowTween);
}

void RateGameManager::Hide() {
    if (platform::SceneNode* view = m_viewObj.Get()) view->SetActive(false);
    if (m_visibilityTweener) m_visibilityTweener->PlayExistingTween(kHideTween);
}

void RateGameManager::OnButtonPress(const std::string& buttonName) {
    if (m_sfxManager) m_sfxManager->PlaySound(kPressSound, 1);
    if (!m_buttonPressTweener) return;
    // The name selects the tween: "ok" plays "onpressok". The callback holds its own copy of
    // buttonName, since the caller's string may be gone when it runs.
    m_buttonPressTweener->PlayExistingTween(kPressTweenPrefix + buttonName, [this, buttonName] {
        Hide();
        // Any other button, such as "close", only hides the view: the stop flag stays unset, so a
        // later Show() can open the prompt again.
        if (buttonName != "ok" && buttonName != "no") return;
        if (m_persister) {
            m_persister->SetStopRateGame(true);
            // The answer is kept at once: a prompt the player has answered never comes back.
            if (m_persisters) m_persister->Save(m_persisters->Serializer());
        }
        if (buttonName == "ok") {
            if (m_url.empty())
                platform::Log::Warning("rate prompt: no store link is set");
            else
                Mirovan::Core::MrvEngine::OpenURLiOS(m_url);
        }
    });
}

}  // namespace RateGameSystem
