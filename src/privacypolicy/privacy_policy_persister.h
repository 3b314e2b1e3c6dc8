// Keeps the consent flag in "privacypolicy.txt". The registry's save-all leaves it alone: the file is
// written at once when the flag changes (Save()), so a consent is never lost to a later crash.
#pragma once

#include <string>

#include "mirovan/serialization/persister.h"
#include "platform/scene/component.h"
#include "privacypolicy/privacy_policy_persister_data.h"

namespace PrivacyPolicy {

class PrivacyPolicyPersister : public platform::Component,
                               public Mirovan::Serialization::IPersister<PrivacyPolicyPersisterData> {
public:
    static constexpr const char* filename = "privacypolicy.txt";

    PrivacyPolicyPersisterData m_data;

    // Reads the file; without one (or without a usable one) the player has not accepted, and the new
    // record is written at once.
    void Init(Mirovan::Serialization::IDataSerializer& serializer) override;
    void Save(Mirovan::Serialization::IDataSerializer&) override {}
    void Reset(Mirovan::Serialization::IDataSerializer&) override {}
    void StartPersister(Mirovan::Serialization::GamePersisters&) override {}

    // Writes the file now with the serializer given at Init; false when it could not.
    bool Save();

    bool FirstStart() const { return m_data.m_firstStart; }
    void SetFirstStart(bool firstStart) { m_data.m_firstStart = firstStart; }

    static std::string GetPath();

private:
    Mirovan::Serialization::IDataSerializer* m_dataSerializer = nullptr;
};

}  // namespace PrivacyPolicy
