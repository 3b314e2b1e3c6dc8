// Makes the cross-promotion's components known to scene files.
#pragma once

#include "platform/component_registry.h"

namespace CrossPromo {
void RegisterCrossPromoComponents(platform::ComponentRegistry& registry);
}
