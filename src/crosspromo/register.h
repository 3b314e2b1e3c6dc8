// Makes the cross-promotion's components known to scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace CrossPromo {
void RegisterCrossPromoComponents(platform::ComponentRegistry& registry);
}
