// The cross-promotion feed reader on arbitrary bytes, the way a downloaded feed reaches it. A feed that
// reads must write back to a text that reads as the very same feed, and the persister keeps it whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "crosspromo/feed/cross_promo_persister.h"
#include "mirovan/serialization/record_json.h"
#include "platform/services/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CrossPromo::CrossPromoPersister persister;
    if (!persister.SetDownloadedData(text)) {
        if (!persister.DownloadedData().banners.empty() || !persister.DownloadedData().popups.empty())
            __builtin_trap();
        return 0;
    }
    const CrossPromo::CrossPromoPersisterData& feed = persister.DownloadedData();
    const std::string again = Mirovan::Serialization::EncodeRecord(feed);
    CrossPromo::CrossPromoPersisterData back;
    if (!Mirovan::Serialization::DecodeRecord(again, back) || !(back == feed)) __builtin_trap();
    return 0;
}
