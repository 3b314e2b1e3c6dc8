// Makes the consent panel's component types known to the scene loader.
#pragma once

#include "platform/content/component_registry.h"

namespace PrivacyPolicy {
void RegisterPrivacyPolicyComponents(platform::ComponentRegistry& registry);
}  // namespace PrivacyPolicy
