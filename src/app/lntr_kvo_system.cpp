#include "app/lntr_kvo_system.h"

#include "app/lntr_kvo_locale.h"
#include "app/lntr_kvo_menu.h"
#include "app/lntr_kvo_parental_gate.h"
#include "app/scene_music.h"
#include "crosspromo/cross_promo_manager.h"
#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/bgm_manager.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/core/engine.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/locale/locale_constant.h"
#include "mirovan/serialization/game_persisters.h"
#include "platform/scene/component_handle.h"
#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"
#include "platform/services/app_events.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "rategame/rate_game_manager.h"

namespace Luntor::Kivo {

using Mirovan::Locale::LocaleConstant;

namespace {

// The first component of the current scene that is a T, or none.
template <class T>
T* InScene(platform::World& world) {
    // Roots are searched in order. The inner loop returns on its first element, so its body runs
    // only when a root has a match.
    for (const auto& root : world.SceneRoots())
        for (T* found : root->GetComponentsInChildren<T>()) return found;
    return nullptr;
}

}  // namespace

void LntrKvoSystem::StartSystem(Mirovan::Core::MrvEngine* gameEngine) {
    KvoSystem::StartSystem(gameEngine);
    if (!gameEngine) return;
    m_persisters = gameEngine->GetSystem<Mirovan::Serialization::GamePersisters>();
    m_kvoPersister = m_persisters ? m_persisters->GetPersister<Mirovan::Kivo::KvoPersister>() : nullptr;

    if (auto* locale = gameEngine->GetSystem<Mirovan::Locale::LocalizationManager>()) {
        const std::string lang = StartLanguage();
        if (m_kvoPersister && m_kvoPersister->Language() != lang) {
            // Kept from now on: a first launch's choice, or English for a saved code the game lacks.
            m_kvoPersister->SetLanguage(lang);
            if (m_persisters) m_kvoPersister->Save(m_persisters->Serializer());
        }
        locale->SetLang(lang);
    }

    auto* audio = gameEngine->GetSystem<Mirovan::Audio::AudioSystem>();
    m_sfxManager = audio ? audio->GetManager<Mirovan::Audio::SfxManager>() : nullptr;
    m_bgmManager = audio ? audio->GetManager<Mirovan::Audio::BgmManager>() : nullptr;

    // The cross-promotion's step, then the rate prompt's. The game shows no adverts, but the maker's
    // own games may be shown (their links open only past the parental gate).
    m_crossPromoManager = gameEngine->GetSystem<CrossPromo::CrossPromoManager>();
    if (m_crossPromoManager) m_crossPromoManager->SetAdsStatus(true);
    m_rategameManager = gameEngine->GetSystem<RateGameSystem::RateGameManager>();
    // Back closes these first, when they are open.
    m_gate = gameEngine->GetSystem<LntrKvoParentalGate>();
    m_picker = gameEngine->GetSystem<LntrKvoLocale>();
    if (m_parentalGate) {
        platform::CompHandle<LntrKvoParentalGate> gate(gameEngine->GetSystem<LntrKvoParentalGate>());
        gameEngine->SetLinkPolicy([gate](const std::string& url, std::function<void()> open) {
            if (LntrKvoParentalGate* g = gate.Get())
                g->Ask(url, std::move(open));
            else
                platform::Log::Error("app: no parental gate; \"" + url + "\" stays closed");
        });
    }

    if (platform::IOnlineServices* online = platform::Services::Get().onlineServices) {
        std::string error;
        if (!online->Start(kOnlineEnvironment, error)) platform::Log::Info(error);
    }

    if (m_sfxManager) {
        if (m_kvoPersister) {
            m_sfxManager->SetVolume(m_kvoPersister->SoundVolume());
            // A saved silence silences the music too; a saved level stays the effects' own.
            if (!(m_kvoPersister->SoundVolume() > 0.f)) SceneMusic::SetSoundOn(nullptr, m_bgmManager, false);
        }
        if (!m_sfxManager->IsSoundPlaying(m_bgmName)) m_sfxManager->PlaySound(m_bgmName, -1);
    }
    // Adverts would be set up here; a game for small children shows none.
}

// Every path ends in a language of the game. On a first launch the system's preferences are tried
// in order: if the first of two has no match and the second does, the second is taken. Later
// launches use the saved code and do not ask the system.
std::string LntrKvoSystem::StartLanguage() const {
    const std::string english = LocaleConstant::CodeName(Mirovan::Locale::LocaleCode::en);
    if (!m_kvoPersister) return english;
    if (m_kvoPersister->IsNew()) {
        if (platform::ISystemLocale* system = platform::Services::Get().systemLocale)
            for (const std::string& iso : system->PreferredLanguages())
                if (const auto code = LocaleConstant::FromSystemLanguage(iso))
                    return LocaleConstant::CodeName(*code);
        return english;
    }
    const std::string& saved = m_kvoPersister->Language();
    if (LocaleConstant::FromName(saved)) return saved;
    platform::Log::Warning("app: the saved language \"" + saved + "\" is not one of the game's; using " +
                           english);
    return english;
}

void LntrKvoSystem::UpdateSystem(float) {
    const platform::IKeyboard* keyboard = platform::Services::Get().keyboard;
    // One condition for both keys, so pressing them in the same frame goes back a single step.
    if (keyboard && (keyboard->IsKeyDown(platform::Key::Escape) || keyboard->IsKeyDown(platform::Key::Back)))
        GoBack();
}

void LntrKvoSystem::OnChangeScene(int index) {
    KvoSystem::OnChangeScene(index);
    m_currentSceneIndex = index;
    SceneMusic::OnChangeScene(m_sfxManager, m_bgmManager, index, m_bgmName);
    // The scene index and the music are dealt with above, so they do not depend on the rate prompt
    // being there or counting scene changes.
    if (!m_rategameManager || !m_rategameManager->m_checkCounterOnChangeScene) return;
    // Checked before counting, so one change either opens the prompt or adds to the count, not
    // both. If the third count is the one that exceeds the limit, the prompt opens on the fourth
    // change.
    if (m_rategameManager->IsExceedCounter())
        m_rategameManager->Show(false);
    else if (!m_rategameManager->IsStopShowRate())
        m_rategameManager->AddCount();
    // A change on which the prompt did not open could show an advert; a game for small children shows none.
}

bool LntrKvoSystem::IsSoundOn() const {
    return m_sfxManager && m_sfxManager->Volume() > 0.f;
}

void LntrKvoSystem::SetIsSoundOn(bool on) {
    // Both managers are passed here, whereas StartSystem passes none for the effects when it
    // silences only the music.
    SceneMusic::SetSoundOn(m_sfxManager, m_bgmManager, on);
}

void LntrKvoSystem::GoBack() {
    platform::World* world = Node() ? Node()->GetWorld() : nullptr;
    if (!world) return;
    if (m_gate && m_gate->IsShown()) {
        m_gate->Cancel();
        return;
    }
    // Back closes the popup as its close button does, before it would leave the menu behind it.
    if (m_crossPromoManager) {
        if (CrossPromo::CrossPromoPopup* popup = m_crossPromoManager->m_popup.Get();
            popup && popup->IsVisible()) {
            popup->OnClose();
            return;
        }
    }
    if (m_picker && m_picker->IsShown()) {
        m_picker->Show(false);
        return;
    }
    if (InScene<LntrKvoMenu>(*world)) {
        // A small child presses Back by chance: leaving asks a grown-up first.
        Mirovan::Core::MrvEngine::AskGrownUp("leave the game", [] {
            platform::Log::Info("app: leaving the game from the menu");
            platform::RequestQuit();
        });
        return;
    }
    if (auto* controller = InScene<Mirovan::Kivo::KvoGameController>(*world)) {
        controller->ToScene(m_menuScene);
        return;
    }
    world->LoadScene(m_menuScene);
}

}  // namespace Luntor::Kivo
