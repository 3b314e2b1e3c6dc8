/*
 * Links one scene's labels to the localization system. StartSceneController must run first: it
 * sets the manager pointer that the other methods test, so before it, or when no system is found,
 * they do nothing. Each refill asks the labels for their ids again, so a label whose id has
 * changed gets the new text.
 */
#include "mirovan/locale/locale_scene_manager.h"

#include "mirovan/core/engine.h"
#include "mirovan/locale/locale_shaping.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Locale {

void LocaleSceneManager::StartSceneController(Core::ISceneStarter* sceneStarter) {
    Core::MrvEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    m_localeManager = engine ? engine->GetSystem<LocalizationManager>() : nullptr;
    if (!m_localeManager) {
        platform::Log::Error("locale scene manager " + Node()->Name() +
                             ": no localization system, the scene's texts stay as authored");
        return;
    }
    m_localeManager->SetListener(this);
    // Cleared so that a second start does not list labels twice.
    m_localeTexts.clear();
    platform::SceneNode* root = m_root.Get() ? m_root.Get() : Node();
    for (ILocaleText* text : root->GetComponentsInChildren<ILocaleText>()) m_localeTexts.emplace_back(text);
    SetLocaleTexts();
}

void LocaleSceneManager::SetLocaleTexts() {
    if (!m_localeManager) return;
    const std::string& lang = m_localeManager->Lang();
    for (const auto& handle : m_localeTexts)
        if (ILocaleText* text = handle.Get())
            text->SetLocText(ForDisplay(m_localeManager->GetLocalizedText(text->LocId()), lang));
}

void LocaleSceneManager::Show(bool flag) {
    if (m_localeManager) m_localeManager->Show(flag);
}

void LocaleSceneManager::OnDestroy() {
    // Another scene's manager may have registered since, and its registration must stay.
    if (m_localeManager && m_localeManager->Listener() == this) m_localeManager->SetListener(nullptr);
}

}  // namespace Mirovan::Locale
