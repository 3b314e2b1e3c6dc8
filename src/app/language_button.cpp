#include "app/language_button.h"

#include "app/button_click.h"
#include "app/lntr_kvo_locale.h"
#include "mirovan/core/engine.h"
#include "mirovan/locale/locale_constant.h"
#include "mirovan/locale/locale_shaping.h"
#include "platform/services/log.h"

namespace Luntor::Kivo {

using Mirovan::Locale::LocaleConstant;

void LntrKvoLanguageButton::Start() {
    if (!m_code.empty()) {
        if (const auto code = LocaleConstant::FromName(m_code)) {
            if (platform::TextLabel* label = m_label.Get())
                label->text = Mirovan::Locale::ShapeForDisplay(LocaleConstant::LocaleStrings().at(*code));
        } else {
            platform::Log::Error("language button " + Node()->Name() + ": \"" + m_code +
                                 "\" is not a language of the game");
        }
    }
    OnClick(*Node(), this, [this] { Press(); });
}

void LntrKvoLanguageButton::Press() {
    Mirovan::Core::MrvEngine* engine = Mirovan::Core::MrvEngine::Instance();
    auto* picker = engine ? engine->GetSystem<LntrKvoLocale>() : nullptr;
    if (!picker) return;
    if (m_code.empty())
        picker->Show(false);
    else
        picker->SetLanguage(m_code);
}

}  // namespace Luntor::Kivo
