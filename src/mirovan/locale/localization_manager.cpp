/*
 * Loads the language tables into a map keyed by language code and answers look-ups from it.
 * InitSystem rebuilds the map, SetLang picks the table that GetLocalizedText searches first, and
 * the listener is then told. Until SetLang is called the current code is empty and matches no
 * table, so look-ups return the not-found text.
 */
#include "mirovan/locale/localization_manager.h"

#include "mirovan/serialization/cjson.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"
#include "platform/services/services.h"

namespace Mirovan::Locale {

// With the default path and prefix, "es" gives "locale/locale_es.json".
std::string LocalizationManager::TablePath(const std::string& code) const {
    return m_path + "/" + m_prefix + code + kExtension;
}

void LocalizationManager::InitSystem() {
    m_localizedTexts.clear();
    platform::ITextResources* resources = platform::Services::Get().textResources;
    for (const LocaleLangData& lang : m_languages) {
        const std::string code = LocaleConstant::CodeName(lang.m_code);
        if (code.empty()) {
            platform::Log::Error("locale: a language of " + (Node() ? Node()->Name() : std::string("?")) +
                                 " has no code");
            continue;
        }
        // Only a loaded table counts: when the first listing could not be read, a second listing
        // of the same language tries again.
        if (m_localizedTexts.count(code)) {
            platform::Log::Error("locale: language " + code + " is listed twice; its first table is kept");
            continue;
        }
        const std::string path = TablePath(code);
        const auto text = resources ? resources->ReadText(path) : std::nullopt;
        if (!text) {
            platform::Log::Error("locale: cannot read the table " + path + "; its texts fall back to " +
                                 m_defaultLanguage);
            continue;
        }
        Serialization::CJson reader;
        m_localizedTexts[code] = reader.Deserialize(*text, path);
    }
}

void LocalizationManager::SetLang(const std::string& lang) {
    m_lang = lang;
    // The code is stored first because a listener that refills its labels asks Lang() and
    // GetLocalizedText during this call.
    if (m_listener) m_listener->OnChangeLanguage(lang);
}

std::string LocalizationManager::GetLocalizedText(const std::string& textId) const {
    if (textId.empty()) return LocaleConstant::NotFoundLocaleText;
    const auto current = m_localizedTexts.find(m_lang);
    if (current == m_localizedTexts.end()) return LocaleConstant::NotFoundLocaleText;
    if (auto it = current->second.find(textId); it != current->second.end()) return it->second;
    if (const auto fallback = m_localizedTexts.find(m_defaultLanguage); fallback != m_localizedTexts.end())
        if (auto it = fallback->second.find(textId); it != fallback->second.end()) return it->second;
    return LocaleConstant::NotFoundLocaleText;
}

}  // namespace Mirovan::Locale
