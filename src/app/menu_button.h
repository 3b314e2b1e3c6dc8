// A button of the menu scene, bound in the scene file to one of the menu's operations.
#pragma once

#include <cstdint>

#include "app/lntr_kvo_menu.h"
#include "platform/base/enum_names.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"

namespace Luntor::Kivo {

enum class MenuAction : int32_t { Play = 0, Sound = 1, MoreGames = 2, Languages = 3 };
PLATFORM_ENUM_NAMES(MenuAction, "Play", "Sound", "MoreGames", "Languages")

class LntrKvoMenuButton : public platform::Component {
public:
    platform::CompRef<LntrKvoMenu> m_menu;
    MenuAction m_action = MenuAction::Play;

    template <class V>
    void Fields(V& f) {
        f("m_menu", m_menu);
        f("m_action", m_action);
    }

    void Start() override;
    // What a click does.
    void Press();
};

}  // namespace Luntor::Kivo
