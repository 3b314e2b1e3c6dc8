/*
 * Saves a new privacy policy record, its first-start flag turned to false, as JSON at the path the
 * persister gives.
 */
#include "app/consent_option.h"

#include "mirovan/serialization/json_data_serializer.h"
#include "privacypolicy/privacy_policy_persister.h"

namespace Luntor::Kivo {

bool MarkConsentGiven() {
    // Starts from the type's defaults; a consent file already there is not read first.
    PrivacyPolicy::PrivacyPolicyPersisterData data;
    data.m_firstStart = false;
    Mirovan::Serialization::JsonDataSerializer serializer;
    return serializer.Save(data, PrivacyPolicy::PrivacyPolicyPersister::GetPath());
}

}  // namespace Luntor::Kivo
