/*
 * Ties the type KvoSelection to the text name that scene files use for it.
 */
#include "mirovan/kivo/object/selection/register.h"

#include "mirovan/kivo/object/selection/kvo_selection.h"

namespace Mirovan::Kivo {
void RegisterSelectionComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoSelection>("KvoSelection");
}
}  // namespace Mirovan::Kivo
