#include "app/component_catalog.h"

#include "mirovan/core/register.h"

namespace Luntor::Kivo {

void RegisterAllComponents(platform::ComponentRegistry& registry) {
    platform::RegisterDisplayComponents(registry);
    Mirovan::Core::RegisterCoreComponents(registry);
}

}  // namespace Luntor::Kivo
