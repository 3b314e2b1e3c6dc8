// Registers the play system and the play-state persister (KvoSystem, KvoPersister) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterKivoCoreComponents(platform::ComponentRegistry& registry);
}
