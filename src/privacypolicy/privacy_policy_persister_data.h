// The consent file's record: whether the player has yet to accept the privacy policy and terms.
#pragma once

namespace PrivacyPolicy {

struct PrivacyPolicyPersisterData {
    bool m_firstStart = true;

    void ResetData() { m_firstStart = true; }

    template <class V>
    void Fields(V& f) {
        f("m_firstStart", m_firstStart);
    }
};

}  // namespace PrivacyPolicy
