/*
 * Shows a language's name on a button and turns its clicks into calls on the picker system. Start
 * finds the picker, fills the label and subscribes; Press then decides whether to open the panel,
 * close it or set the language.
 */
#include "app/language_button.h"

#include "app/button_click.h"
#include "app/lntr_kvo_locale.h"
#include "mirovan/core/find_system.h"
#include "mirovan/locale/locale_constant.h"
#include "mirovan/locale/locale_shaping.h"
#include "platform/services/log.h"

namespace Luntor::Kivo {

using Mirovan::Locale::LocaleConstant;

void LntrKvoLanguageButton::Start() {
    m_picker = Mirovan::Core::FindSystem<LntrKvoLocale>();
    if (!m_code.empty()) {
        if (const auto code = LocaleConstant::FromName(m_code)) {
            if (platform::TextLabel* label = m_label.Get())
                label->text = Mirovan::Locale::ShapeForDisplay(LocaleConstant::LocaleStrings().at(*code));
        } else {
            platform::Log::Error("language button " + Node()->Name() + ": \"" + m_code +
                                 "\" is not a language of the game");
        }
    }
    // Subscribed even after an unknown code: SetLanguage then refuses it and the panel stays open.
    OnClick(*Node(), this, [this] { Press(); });
}

void LntrKvoLanguageButton::Press() {
    if (!m_picker) {
        if (m_opensPicker)
            platform::Log::Warning("language button " + Node()->Name() + ": no language picker");
        return;
    }
    // Opening wins over the code, so a button with both set never changes the language.
    if (m_opensPicker)
        m_picker->Show(true);
    else if (m_code.empty())
        m_picker->Show(false);
    else
        m_picker->SetLanguage(m_code);
}

}  // namespace Luntor::Kivo
