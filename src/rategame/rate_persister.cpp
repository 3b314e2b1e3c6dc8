/*
 * Loads and saves the rate prompt's record through the serializer it is given. Init() falls back
 * to a default record when loading yields nothing.
 */
#include "rategame/rate_persister.h"

#include "mirovan/serialization/data_path.h"
#include "mirovan/serialization/data_serializer.h"
#include "platform/services/log.h"

namespace RateGameSystem {

std::string RatePersister::GetPath() {
    return Mirovan::Serialization::DataFilePath(kFileName);
}

void RatePersister::Init(Mirovan::Serialization::IDataSerializer& serializer) {
    if (auto loaded = serializer.Load<RatePersisterData>(GetPath())) {
        m_data = *loaded;
        return;
    }
    platform::Log::Info("rate data doesnt exist, create new");
    // Drops whatever m_data held, so the file and memory both start from no answer and a zero
    // count.
    m_data = RatePersisterData{};
    serializer.Save(m_data, GetPath());
}

void RatePersister::Save(Mirovan::Serialization::IDataSerializer& serializer) {
    serializer.Save(m_data, GetPath());
}

}  // namespace RateGameSystem
