#include "crosspromo/feed/cross_promo_persister.h"

#include "crosspromo/feed/cross_promo_utils.h"
#include "mirovan/serialization/record_json.h"
#include "platform/services/log.h"
#include "platform/services/services.h"

namespace CrossPromo {

namespace {

// A root of "/data" or "/data/" gives "/data/crosspromo.txt" for that name. With no folder service
// or an empty root the bare name is returned, a relative path.
std::string InDataFolder(const char* name) {
    platform::IDataFolder* folder = platform::Services::Get().dataFolder;
    std::string root = folder ? folder->Root() : std::string();
    if (root.empty()) return name;
    if (root.back() != '/') root += '/';
    return root + name;
}

}  // namespace

std::string CrossPromoPersister::GetPath() {
    return InDataFolder(kFileName);
}

std::string CrossPromoPersister::GetValidatorsPath() {
    return InDataFolder(kValidatorsFileName);
}

void CrossPromoPersister::Init(Mirovan::Serialization::IDataSerializer& serializer) {
    m_dataSerializer = &serializer;
    auto loaded = serializer.Load<CrossPromoPersisterData>(GetPath());
    if (loaded) m_storedData = std::move(*loaded);
    // The downloaded copy starts empty, so OnLoadSuccess must follow SetDownloadedData or
    // SetDownloadedDataUnchanged, or it would write an empty feed.
    m_downloadedData = CrossPromoPersisterData{};
    m_lastTimeLoad = 0;
    // Moving the value out of the optional leaves it engaged, so has_value() still tells whether
    // the load worked.
    CheckStoredDataExist(loaded.has_value());
    // Validators only count for the very feed that is stored.
    if (!loaded) {
        m_validators = CrossPromoValidatorsData{};
        serializer.Delete(GetValidatorsPath());
    } else if (auto validators = serializer.Load<CrossPromoValidatorsData>(GetValidatorsPath())) {
        m_validators = std::move(*validators);
    }
}

// Puts an empty feed in memory and on disk after a failed load, so the next Init has a file to
// read.
void CrossPromoPersister::CheckStoredDataExist(bool loaded) {
    if (loaded) return;
    platform::Log::Info("cross promo : cross promo doesnt exist, create new");
    m_storedData = CrossPromoPersisterData{};
    if (m_dataSerializer) m_dataSerializer->Save(m_storedData, GetPath());
}

bool CrossPromoPersister::SetDownloadedData(std::string_view jsonString) {
    // Decoding into a local keeps the previous m_downloadedData whole when the text turns out to
    // be unreadable.
    CrossPromoPersisterData data;
    std::string error;
    if (!Mirovan::Serialization::DecodeRecord(jsonString, data, &error)) {
        platform::Log::Warning("cross promo : the feed cannot be read: " + error);
        return false;
    }
    m_downloadedData = std::move(data);
    return true;
}

void CrossPromoPersister::OnLoadSuccess() {
    if (!m_dataSerializer) return;
    m_dataSerializer->Save(m_downloadedData, GetPath());
    RefreshStoredData();
}

void CrossPromoPersister::RefreshStoredData() {
    if (!m_dataSerializer) return;
    // A failed read keeps the stored feed already in memory.
    if (auto loaded = m_dataSerializer->Load<CrossPromoPersisterData>(GetPath()))
        m_storedData = std::move(*loaded);
}

bool CrossPromoPersister::IsIconsEqual(const IconData& icon1, const IconData& icon2) {
    return icon1.img == icon2.img && icon1.url == icon2.url;
}

// A valid index compares that one slot only, so order matters; an index out of range searches the
// whole list. With {A, B} stored, B at index 0 is false, while B at index -1 is true.
bool CrossPromoPersister::IsInStoredData(const std::vector<IconData>& storedIcon,
                                         const IconData& downloadedIcon, int iconIndex) {
    if (iconIndex >= 0 && static_cast<size_t>(iconIndex) < storedIcon.size())
        return IsIconsEqual(storedIcon[static_cast<size_t>(iconIndex)], downloadedIcon);
    for (const IconData& icon : storedIcon)
        if (IsIconsEqual(icon, downloadedIcon)) return true;
    return false;
}

bool CrossPromoPersister::IsTotalDataSimilar(const std::vector<IconData>& storedIcon,
                                             const std::vector<IconData>& downloadedIcon) {
    return storedIcon.size() == downloadedIcon.size();
}

bool CrossPromoPersister::IsIntervalValid(int32_t interval) {
    const int32_t now = CrossPromoUtils::GetCurrentSecond();
    // Widened to 64 bits so the subtraction cannot overflow. With an interval of 60 and the last
    // load at 1000, 1059 is refused and 1060 accepted; a refusal leaves m_lastTimeLoad alone, so
    // repeated tries don't lengthen the wait.
    if (static_cast<int64_t>(now) - m_lastTimeLoad < interval) {
        platform::Log::Info("cross promo : try to load json, but interval too short");
        return false;
    }
    m_lastTimeLoad = now;
    return true;
}

void CrossPromoPersister::SetValidators(const CrossPromoValidatorsData& validators) {
    if (validators.m_etag.empty() && validators.m_lastModified.empty()) {
        // A server that sends none: nothing to keep, and old ones no longer hold.
        if (m_validators == CrossPromoValidatorsData{}) return;
        m_validators = CrossPromoValidatorsData{};
        if (m_dataSerializer) m_dataSerializer->Delete(GetValidatorsPath());
        return;
    }
    // The comparison includes m_url, so a new address is saved even when the other two fields are
    // the same.
    if (validators == m_validators) return;
    m_validators = validators;
    if (m_dataSerializer) m_dataSerializer->Save(m_validators, GetValidatorsPath());
}

}  // namespace CrossPromo
