// A localized label: names a text id, and the scene's locale manager writes that id's text of the
// current language into the label. The label belongs to the scene; the component only points at it.
#pragma once

#include <string>

#include "platform/content/fields.h"
#include "platform/scene/component.h"
#include "platform/scene/display.h"

namespace Mirovan::Locale {

class ILocaleText {
public:
    virtual ~ILocaleText() = default;
    virtual const std::string& LocId() const = 0;
    virtual void SetLocText(const std::string& text) = 0;
};

class LocaleText : public platform::Component, public ILocaleText {
public:
    platform::CompRef<platform::TextLabel> m_text;
    std::string m_textId;

    template <class V>
    void Fields(V& f) {
        f("m_text", m_text);
        f("m_textId", m_textId);
    }

    const std::string& LocId() const override { return m_textId; }
    // Writes the label's text; a label that is gone is skipped.
    void SetLocText(const std::string& text) override;
};

}  // namespace Mirovan::Locale
