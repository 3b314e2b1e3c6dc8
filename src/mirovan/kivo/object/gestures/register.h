// Registers the gesture components (drag, drag-drop, tap, press, scroll) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterGestureComponents(platform::ComponentRegistry& registry);
}
