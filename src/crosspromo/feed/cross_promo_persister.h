// Keeps the stored cross-promotion feed ("crosspromo.txt", what the views show), the feed being
// downloaded, and the validators of the stored feed ("crosspromo.validators.txt"). It also holds the
// time of the last accepted download, in memory only, and the rules for comparing two feeds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "crosspromo/feed/cross_promo_persister_data.h"
#include "mirovan/serialization/persister.h"
#include "platform/scene/component.h"

namespace CrossPromo {

class CrossPromoPersister : public platform::Component,
                            public Mirovan::Serialization::IPersister<CrossPromoPersisterData> {
public:
    static constexpr const char* kFileName = "crosspromo.txt";
    static constexpr const char* kValidatorsFileName = "crosspromo.validators.txt";

    CrossPromoPersisterData m_storedData;
    CrossPromoPersisterData m_downloadedData;
    Mirovan::Serialization::IDataSerializer* m_dataSerializer = nullptr;
    int32_t m_lastTimeLoad = 0;

    void Init(Mirovan::Serialization::IDataSerializer& serializer) override;
    // The stored feed is written when a new one arrives, never by the registry.
    void Save(Mirovan::Serialization::IDataSerializer&) override {}
    void Reset(Mirovan::Serialization::IDataSerializer&) override {}
    void StartPersister(Mirovan::Serialization::GamePersisters&) override {}

    // The data folder joined with "crosspromo.txt".
    static std::string GetPath();
    static std::string GetValidatorsPath();

    // Reads the feed text into m_downloadedData; false (a warning with the reason) when it is not a feed.
    bool SetDownloadedData(std::string_view jsonString);
    // The stored feed as the downloaded one: the server said it has not changed.
    void SetDownloadedDataUnchanged() { m_downloadedData = m_storedData; }
    const CrossPromoPersisterData& DownloadedData() const { return m_downloadedData; }
    const CrossPromoPersisterData& StoredData() const { return m_storedData; }

    // Writes the downloaded feed to "crosspromo.txt", then reads the file back as the stored feed.
    void OnLoadSuccess();
    // Nothing: a failed download leaves the stored feed as it is.
    void OnLoadFailed() {}

    static bool IsInStoredData(const std::vector<IconData>& storedIcon, const IconData& downloadedIcon,
                               int iconIndex);
    static bool IsTotalDataSimilar(const std::vector<IconData>& storedIcon,
                                   const std::vector<IconData>& downloadedIcon);
    static bool IsIconsEqual(const IconData& icon1, const IconData& icon2);
    // Whether a download may start now; when it may, the attempt's time is kept.
    bool IsIntervalValid(int32_t interval);
    void CleanDownloadedData() { m_downloadedData = CrossPromoPersisterData{}; }
    void RefreshStoredData();
    void CheckStoredDataExist(bool loaded);

    const CrossPromoValidatorsData& Validators() const { return m_validators; }
    // Keeps the validators of the stored feed; written only when they changed.
    void SetValidators(const CrossPromoValidatorsData& validators);

private:
    CrossPromoValidatorsData m_validators;
};

}  // namespace CrossPromo
