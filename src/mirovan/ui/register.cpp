/*
 * Ties each component type to a string name in the platform's registry. The strings are separate
 * from the C++ names, so renaming a class must leave its string alone, or scene files that use the
 * old one no longer match.
 */
#include "mirovan/ui/register.h"

#include "mirovan/ui/buttons/url_button.h"
#include "mirovan/ui/screens/screen.h"
#include "mirovan/ui/screens/screen_manager.h"
#include "mirovan/ui/screens/screen_navigator.h"
#include "mirovan/ui/utils/ui_draggable.h"
#include "mirovan/ui/utils/ui_mask.h"
#include "mirovan/ui/utils/ui_scrollable.h"

namespace Mirovan::UI {
void RegisterUIComponents(platform::ComponentRegistry& registry) {
    registry.Register<CScreenManager>("CScreenManager");
    registry.Register<CScreen>("CScreen");
    registry.Register<ScreenNavigator>("ScreenNavigator");
    registry.Register<UIScrollable>("UIScrollable");
    registry.Register<UIDraggable>("UIDraggable");
    registry.Register<UIMask>("UIMask");
    registry.Register<UrlButton>("UrlButton");
}
}  // namespace Mirovan::UI
