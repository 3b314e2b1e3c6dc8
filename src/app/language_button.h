// A button of the language picker: shows one language's name in its own script and makes it the game's
// language when tapped. A button without a code closes the picker; one that opens it (the parents' card)
// shows it.
#pragma once

#include <string>

#include "platform/content/fields.h"
#include "platform/scene/component.h"
#include "platform/scene/display.h"

namespace Luntor::Kivo {

class LntrKvoLocale;

class LntrKvoLanguageButton : public platform::Component {
public:
    // "en", "es", ... "ar"; empty for the close button.
    std::string m_code;
    // The label that shows the language's name (none: the label stays as authored).
    platform::CompRef<platform::TextLabel> m_label;
    // Opens the picker instead (the parents' panel's card; the panel is past the parental gate).
    bool m_opensPicker = false;

    template <class V>
    void Fields(V& f) {
        f("m_code", m_code);
        f("m_label", m_label);
        f("m_opensPicker", m_opensPicker);
    }

    // Writes the language's name (shaped for display) into the label and listens for clicks.
    void Start() override;
    void Press();

private:
    // Found when the button starts.
    LntrKvoLocale* m_picker = nullptr;
};

}  // namespace Luntor::Kivo
