// A button of the consent panel: hands its presses, releases and clicks, with its own rectangle, to the
// panel's manager (found through the engine when the button starts, since the panel is made from a system
// template).
#pragma once

#include <cstdint>

#include "platform/base/enum_names.h"
#include "platform/scene/component.h"

namespace PrivacyPolicy {

class PrivacyPolicyManager;

enum class PrivacyPolicyAction : int32_t { PrivacyPolicy = 0, TermsOfService = 1, Accept = 2 };
PLATFORM_ENUM_NAMES(PrivacyPolicyAction, "PrivacyPolicy", "TermsOfService", "Accept")

class PrivacyPolicyButton : public platform::Component {
public:
    PrivacyPolicyAction m_action = PrivacyPolicyAction::Accept;

    template <class V>
    void Fields(V& f) {
        f("m_action", m_action);
    }

    void Start() override;
    void OnDestroy() override;

private:
    PrivacyPolicyManager* m_manager = nullptr;
};

}  // namespace PrivacyPolicy
