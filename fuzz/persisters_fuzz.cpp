// Every persister's start on a data folder holding arbitrary bytes where its save file (or that file's
// backup) should be. The first byte picks the file and where the rest goes; the rest is the file. Each
// start must leave a main file that reads back, keep a damaged file aside byte for byte, and a second
// start must find exactly what the first one kept.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "crosspromo/feed/cross_promo_persister.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/serialization/json_data_serializer.h"
#include "mirovan/serialization/record_json.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "privacypolicy/privacy_policy_persister.h"
#include "rategame/rate_persister.h"

namespace {

using Mirovan::Serialization::DecodeRecord;
using Mirovan::Serialization::EncodeRecord;
using Mirovan::Serialization::JsonDataSerializer;

// The data folder in memory: no disk, nothing left behind.
class MemoryFolder : public platform::IDataFolder {
public:
    std::map<std::string, std::string> files;
    std::string Root() const override { return "/fuzz-data"; }
    bool Exists(const std::string& p) const override { return files.count(p) != 0; }
    std::optional<std::string> ReadText(const std::string& p) const override {
        auto it = files.find(p);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool WriteText(const std::string& p, const std::string& text) override {
        files[p] = text;
        return true;
    }
    bool Delete(const std::string& p) override { return files.erase(p) != 0; }
    bool CreateFolder(const std::string&) override { return true; }
    bool Rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) return false;
        files[to] = it->second;
        files.erase(from);
        return true;
    }
};

// One persister kind: its file, its record, and what a start keeps in memory (as text, to compare).
struct Kind {
    const char* file;
    bool (*decodes)(std::string_view);
    std::string (*start)(JsonDataSerializer&);
};

template <class T>
bool Decodes(std::string_view text) {
    T record{};
    return DecodeRecord(text, record);
}

std::string StartKvo(JsonDataSerializer& s) {
    Mirovan::Kivo::KvoPersister p;
    p.Init(s);
    return EncodeRecord(p.m_data);
}
std::string StartPrivacy(JsonDataSerializer& s) {
    PrivacyPolicy::PrivacyPolicyPersister p;
    p.Init(s);
    return EncodeRecord(p.m_data);
}
std::string StartRate(JsonDataSerializer& s) {
    RateGameSystem::RatePersister p;
    p.Init(s);
    return EncodeRecord(p.m_data);
}
std::string StartCrossPromo(JsonDataSerializer& s) {
    CrossPromo::CrossPromoPersister p;
    p.Init(s);
    return EncodeRecord(p.StoredData()) + "|" + EncodeRecord(p.Validators());
}

const Kind kKinds[] = {
    {"kvodata.txt", Decodes<Mirovan::Kivo::KvoPersisterData>, StartKvo},
    {"privacypolicy.txt", Decodes<PrivacyPolicy::PrivacyPolicyPersisterData>, StartPrivacy},
    {"ratedata.txt", Decodes<RateGameSystem::RatePersisterData>, StartRate},
    {"crosspromo.txt", Decodes<CrossPromo::CrossPromoPersisterData>, StartCrossPromo},
    // The validators count only beside a stored feed, so a good (empty) feed is put beside them.
    {"crosspromo.validators.txt", Decodes<CrossPromo::CrossPromoValidatorsData>, StartCrossPromo},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
        JsonDataSerializer::SetNameClock([]() -> int64_t { return 1798761600; });
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const Kind& kind = kKinds[data[0] % 5];
    // 0: the file; 1: its backup only; 2: both; 3: the file beside a good backup.
    const int where = (data[0] / 5) % 4;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string file = kind.file;
    const std::string backup = file + JsonDataSerializer::kBackupSuffix;
    const bool validators = file == CrossPromo::CrossPromoPersister::kValidatorsFileName;

    MemoryFolder folder;
    platform::Services services = platform::Services::Get();
    services.dataFolder = &folder;
    platform::ServiceScope scope(services);
    if (validators) folder.files["crosspromo.txt"] = "{}";
    if (where != 1) folder.files[file] = bytes;
    if (where == 1 || where == 2) folder.files[backup] = bytes;
    if (where == 3) folder.files[backup] = "{}";

    JsonDataSerializer serializer(&folder);
    const std::string first = kind.start(serializer);

    // The main file of the persister reads back after its start.
    const std::string mainFile = validators ? std::string("crosspromo.txt") : file;
    auto it = folder.files.find(mainFile);
    if (it == folder.files.end()) __builtin_trap();
    if (!kKinds[validators ? 3 : data[0] % 5].decodes(it->second)) __builtin_trap();

    // A damaged file is kept aside with every byte it had.
    if (where != 1 && !kind.decodes(bytes)) {
        bool kept = false;
        for (const auto& [name, text] : folder.files)
            if (name.rfind(file + JsonDataSerializer::kCorruptSuffix, 0) == 0 && text == bytes) kept = true;
        if (!kept) __builtin_trap();
    }

    // What the first start kept is what the next one finds.
    JsonDataSerializer again(&folder);
    if (kind.start(again) != first) __builtin_trap();
    return 0;
}
