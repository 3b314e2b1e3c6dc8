/*
 * Registers the recorder, which raises counters, and the tracker, which checks them, under their
 * scene file names.
 */
#include "mirovan/kivo/object/recordable/register.h"

#include "mirovan/kivo/object/recordable/kvo_recorder.h"
#include "mirovan/kivo/object/recordable/kvo_tracker.h"

namespace Mirovan::Kivo {
void RegisterRecordComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoRecorder>("KvoRecorder");
    registry.Register<KvoTracker>("KvoTracker");
}
}  // namespace Mirovan::Kivo
