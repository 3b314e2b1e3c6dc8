/*
 * Gives the component registry a name for each of the game's own component classes, in one call
 * that takes the registry by reference and keeps nothing itself.
 */
#include "app/register.h"

#include "app/button_press_menu.h"
#include "app/language_button.h"
#include "app/lntr_kvo_locale.h"
#include "app/lntr_kvo_menu.h"
#include "app/lntr_kvo_parental_gate.h"
#include "app/lntr_kvo_system.h"
#include "app/menu_button.h"
#include "app/scene_button.h"
#include "app/sound_switch.h"
#include "app/start_over_button.h"

namespace Luntor::Kivo {
void RegisterAppComponents(platform::ComponentRegistry& registry) {
    // The string is a literal, apart from the class name: renaming a class leaves it as it was,
    // and whatever looks a component up by name has to use exactly this spelling.
    registry.Register<LntrKvoSystem>("LntrKvoSystem");
    registry.Register<LntrKvoMenu>("LntrKvoMenu");
    registry.Register<LntrKvoLocale>("LntrKvoLocale");
    registry.Register<ButtonPressMenu>("ButtonPressMenu");
    registry.Register<LntrKvoMenuButton>("LntrKvoMenuButton");
    registry.Register<LntrKvoLanguageButton>("LntrKvoLanguageButton");
    registry.Register<LntrKvoParentalGate>("LntrKvoParentalGate");
    registry.Register<LntrKvoSceneButton>("LntrKvoSceneButton");
    registry.Register<LntrKvoSoundSwitch>("LntrKvoSoundSwitch");
    registry.Register<LntrKvoStartOver>("LntrKvoStartOver");
}
}  // namespace Luntor::Kivo
