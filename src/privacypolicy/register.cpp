/*
 * Enters the panel's persister, manager and button in the registry, each under a string equal to
 * its class name; lookups by name depend on that spelling.
 */
#include "privacypolicy/register.h"

#include "privacypolicy/privacy_policy_button.h"
#include "privacypolicy/privacy_policy_manager.h"
#include "privacypolicy/privacy_policy_persister.h"

namespace PrivacyPolicy {
void RegisterPrivacyPolicyComponents(platform::ComponentRegistry& registry) {
    registry.Register<PrivacyPolicyPersister>("PrivacyPolicyPersister");
    registry.Register<PrivacyPolicyManager>("PrivacyPolicyManager");
    registry.Register<PrivacyPolicyButton>("PrivacyPolicyButton");
}
}  // namespace PrivacyPolicy
