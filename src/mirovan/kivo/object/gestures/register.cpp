/*
 * Ties each gesture class to a string key in the registry it is handed; the keys are plain
 * literals, so renaming a class leaves its key as it was.
 */
#include "mirovan/kivo/object/gestures/register.h"

#include "mirovan/kivo/object/gestures/kvo_draggable.h"
#include "mirovan/kivo/object/gestures/kvo_scrollable.h"
#include "mirovan/kivo/object/gestures/kvo_tappable.h"

namespace Mirovan::Kivo {
void RegisterGestureComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoDraggable>("KvoDraggable");
    registry.Register<KvoDragDrop>("KvoDragDrop");
    registry.Register<KvoTappable>("KvoTappable");
    registry.Register<KvoPressable>("KvoPressable");
    registry.Register<KvoScrollable>("KvoScrollable");
}
}  // namespace Mirovan::Kivo
