/*
 * Binds a button's click to one operation of the menu it refers to. The reference is resolved
 * again at each press, so a button whose menu is absent logs that once at start and then ignores
 * its clicks.
 */
#include "app/menu_button.h"

#include "app/button_click.h"
#include "platform/services/log.h"

namespace Luntor::Kivo {

void LntrKvoMenuButton::Start() {
    if (!m_menu) platform::Log::Error("menu button " + Node()->Name() + ": no menu to call");
    OnClick(*Node(), this, [this] { Press(); });
}

void LntrKvoMenuButton::Press() {
    LntrKvoMenu* menu = m_menu.Get();
    if (!menu) return;
    switch (m_action) {
        case MenuAction::Play:
            menu->ToGame();
            break;
        case MenuAction::Sound:
            menu->ToggleSound();
            break;
        case MenuAction::MoreGames:
            menu->OnMoreGames1();
            break;
        case MenuAction::Languages:
            menu->ShowLanguages();
            break;
    }
}

}  // namespace Luntor::Kivo
