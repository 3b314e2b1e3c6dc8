// Registers the recording and tracking components (KvoRecorder, KvoTracker) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterRecordComponents(platform::ComponentRegistry& registry);
}
