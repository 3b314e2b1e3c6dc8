/*
 * Ties the scene navigator to the name under which the registry knows it.
 */
#include "mirovan/kivo/object/navigators/register.h"

#include "mirovan/kivo/object/navigators/kvo_navigator_scene.h"

namespace Mirovan::Kivo {
void RegisterNavigatorComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoNavigatorScene>("KvoNavigatorScene");
}
}  // namespace Mirovan::Kivo
