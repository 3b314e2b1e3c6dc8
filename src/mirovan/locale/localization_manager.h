// The localization system: at start it reads a text table for each language it is set up with, keeps
// which language is current, and looks texts up there, then in the default language. The tables are its own;
// the listener (the current scene's locale manager) is not, and tells it when it goes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "mirovan/core/system.h"
#include "mirovan/locale/locale_lang_data.h"
#include "platform/scene/component.h"

namespace Mirovan::Locale {

class ILocaleListener {
public:
    virtual ~ILocaleListener() = default;
    virtual void OnChangeLanguage(const std::string& langId) = 0;
};

class LocalizationManager : public platform::Component, public Core::ISystem {
public:
    std::vector<LocaleLangData> m_languages;
    std::string m_path = "locale";
    std::string m_prefix = "locale_";
    std::string m_defaultLanguage = "en";

    template <class V>
    void Fields(V& f) {
        f("m_languages", m_languages);
        f("m_path", m_path);
        f("m_prefix", m_prefix);
        f("m_defaultLanguage", m_defaultLanguage);
    }

    // The tables live in text resources named m_path/m_prefix<code>.json.
    static constexpr const char* kExtension = ".json";

    // Loads every configured language's table (a language listed twice, or a table that cannot be read,
    // is logged; the rest load).
    void InitSystem() override;
    void StartSystem(Core::MrvEngine*) override {}
    void UpdateSystem(float) override {}
    // The previous scene's manager is gone: the next scene's registers itself when it starts.
    void OnChangeScene(int) override { m_listener = nullptr; }
    // Shows or hides the manager's own panel; the base manager has none.
    virtual void Show(bool) {}

    const std::string& Lang() const { return m_lang; }
    // Stores the code, then tells the listener.
    void SetLang(const std::string& lang);
    ILocaleListener* Listener() const { return m_listener; }
    void SetListener(ILocaleListener* listener) { m_listener = listener; }

    // The current language's text of the id, else the default language's, else "??"; "??" too for an
    // empty id and for a current language without a table. Ids match exactly.
    std::string GetLocalizedText(const std::string& textId) const;

    // The text resource path of a language's table.
    std::string TablePath(const std::string& code) const;
    const std::map<std::string, std::map<std::string, std::string>>& LocalizedTexts() const {
        return m_localizedTexts;
    }

private:
    std::map<std::string, std::map<std::string, std::string>> m_localizedTexts;
    std::string m_lang;
    ILocaleListener* m_listener = nullptr;
};

}  // namespace Mirovan::Locale
