// Keeps the rate prompt's count and its stop flag in "ratedata.txt"; written with every save-all.
#pragma once

#include <cstdint>
#include <string>

#include "mirovan/serialization/persister.h"
#include "platform/scene/component.h"
#include "rategame/rate_persister_data.h"

namespace RateGameSystem {

class RatePersister : public platform::Component,
                      public Mirovan::Serialization::IPersister<RatePersisterData> {
public:
    static constexpr const char* kFileName = "ratedata.txt";

    RatePersisterData m_data;

    // Reads the file; without one (or without a usable one) a new record is written at once.
    void Init(Mirovan::Serialization::IDataSerializer& serializer) override;
    void Save(Mirovan::Serialization::IDataSerializer& serializer) override;
    void Reset(Mirovan::Serialization::IDataSerializer&) override {}
    void StartPersister(Mirovan::Serialization::GamePersisters&) override {}

    bool StopRateGame() const { return m_data.m_stopRateGame; }
    void SetStopRateGame(bool stop) { m_data.m_stopRateGame = stop; }
    int32_t RateGameCount() const { return m_data.m_counter; }
    void SetRateGameCount(int32_t count) { m_data.m_counter = count; }

    static std::string GetPath();
};

}  // namespace RateGameSystem
