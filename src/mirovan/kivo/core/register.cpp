#include "mirovan/kivo/core/register.h"

#include "mirovan/kivo/core/kvo_persister.h"

namespace Mirovan::Kivo {
void RegisterKivoCoreComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoPersister>("KvoPersister");
}
}  // namespace Mirovan::Kivo
