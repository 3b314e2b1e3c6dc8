// A scene's locale controller: collects the localized labels below its root when the scene starts, fills
// them in the current language and again at every language change while it is the localization
// system's listener. The labels belong to the scene; it holds them by weak handle.
#pragma once

#include <vector>

#include "mirovan/core/system.h"
#include "mirovan/locale/locale_text.h"
#include "mirovan/locale/localization_manager.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"
#include "platform/scene/component_handle.h"

namespace Mirovan::Locale {

class LocaleSceneManager : public platform::Component, public Core::ISceneController, public ILocaleListener {
public:
    platform::NodeRef m_root;

    template <class V>
    void Fields(V& f) {
        f("m_root", m_root);
    }

    void InitSceneController(Core::ISceneStarter*) override {}
    // Finds the localization system, becomes its listener, collects the labels (inactive ones too) and
    // fills them.
    void StartSceneController(Core::ISceneStarter* sceneStarter) override;
    void UpdateSceneController(float) override {}
    void OnChangeLanguage(const std::string&) override { SetLocaleTexts(); }
    // Every collected label gets its text of the current language; Arabic is shaped for display.
    void SetLocaleTexts();
    // Passes to the localization system's Show (a menu button opens the app's picker through it).
    void Show(bool flag);
    // Stops being the listener when it goes before the next scene change.
    void OnDestroy() override;

    LocalizationManager* Manager() const { return m_localeManager; }

private:
    LocalizationManager* m_localeManager = nullptr;
    std::vector<platform::CompHandle<ILocaleText>> m_localeTexts;
};

}  // namespace Mirovan::Locale
