/*
 * Ties each localization component class to the name it has in the caller's registry; here the
 * names equal the class names.
 */
#include "mirovan/locale/register.h"

#include "mirovan/locale/locale_scene_manager.h"
#include "mirovan/locale/locale_text.h"
#include "mirovan/locale/localization_manager.h"

namespace Mirovan::Locale {
void RegisterLocaleComponents(platform::ComponentRegistry& registry) {
    registry.Register<LocalizationManager>("LocalizationManager");
    registry.Register<LocaleSceneManager>("LocaleSceneManager");
    registry.Register<LocaleText>("LocaleText");
}
}  // namespace Mirovan::Locale
