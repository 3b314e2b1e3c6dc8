/*
 * Loads and writes the consent record through the serializer given at Init, which is kept as a
 * bare pointer and must outlive later saves.
 */
#include "privacypolicy/privacy_policy_persister.h"

#include "mirovan/serialization/data_path.h"
#include "mirovan/serialization/data_serializer.h"

namespace PrivacyPolicy {

std::string PrivacyPolicyPersister::GetPath() {
    return Mirovan::Serialization::DataFilePath(filename);
}

void PrivacyPolicyPersister::Init(Mirovan::Serialization::IDataSerializer& serializer) {
    m_dataSerializer = &serializer;
    if (auto loaded = serializer.Load<PrivacyPolicyPersisterData>(GetPath())) {
        m_data = *loaded;
        return;
    }
    m_data = PrivacyPolicyPersisterData{};
    Save();
}

// Before Init there is no serializer, and the answer is false.
bool PrivacyPolicyPersister::Save() {
    return m_dataSerializer && m_dataSerializer->Save(m_data, GetPath());
}

}  // namespace PrivacyPolicy
