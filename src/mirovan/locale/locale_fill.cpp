/*
 * Looks up each label's id, shapes the text for the manager's language and writes it once; no
 * label is remembered, so a later language change needs another call.
 */
#include "mirovan/locale/locale_fill.h"

#include "mirovan/locale/locale_shaping.h"
#include "mirovan/locale/locale_text.h"
#include "mirovan/locale/localization_manager.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Locale {

void FillLocaleTexts(platform::SceneNode& root, const LocalizationManager& manager) {
    for (ILocaleText* text : root.GetComponentsInChildren<ILocaleText>())
        text->SetLocText(ForDisplay(manager.GetLocalizedText(text->LocId()), manager.Lang()));
}

}  // namespace Mirovan::Locale
