/*
 * Makes both counting components available to scene files, each under a name equal to its class
 * name.
 */
#include "mirovan/kivo/object/counters/register.h"

#include "mirovan/kivo/object/counters/kvo_counter.h"
#include "mirovan/kivo/object/counters/kvo_counter_tween.h"

namespace Mirovan::Kivo {
void RegisterCounterComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoCounter>("KvoCounter");
    registry.Register<KvoCounterTween>("KvoCounterTween");
}
}  // namespace Mirovan::Kivo
