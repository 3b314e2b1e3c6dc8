// The flat key/value reader (language tables) on arbitrary bytes. Keys and values are taken literally
// between quotes, so none may hold a quote, and each must stand in the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mirovan/serialization/cjson.h"
#include "platform/services/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Mirovan::Serialization::CJson reader;
    const auto map = reader.Deserialize(text, "fuzz");
    for (const auto& [key, value] : map) {
        if (key.find('"') != std::string::npos || value.find('"') != std::string::npos) __builtin_trap();
        if (text.find(key) == std::string_view::npos || text.find(value) == std::string_view::npos)
            __builtin_trap();
    }
    return 0;
}
