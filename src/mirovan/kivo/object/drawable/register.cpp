/*
 * Binds the names that scene files use for the four drawing components to their classes; a name
 * changed here no longer matches scenes written with the old one.
 */
#include "mirovan/kivo/object/drawable/register.h"

#include "mirovan/kivo/object/drawable/kvo_canvas.h"
#include "mirovan/kivo/object/drawable/kvo_drawer.h"
#include "mirovan/kivo/object/drawable/kvo_finger_paint.h"
#include "mirovan/kivo/object/drawable/kvo_renderer.h"

namespace Mirovan::Kivo {
void RegisterDrawComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoCanvas>("KvoCanvas");
    registry.Register<KvoDrawer>("KvoDrawer");
    registry.Register<KvoFingerPaint>("KvoFingerPaint");
    registry.Register<KvoRenderer>("KvoRenderer");
}
}  // namespace Mirovan::Kivo
