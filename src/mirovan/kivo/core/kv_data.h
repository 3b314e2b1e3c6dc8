// One key/value pair of a save record. Both are texts; numbers are stored in decimal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Mirovan::Kivo {

struct KVData {
    std::string k;
    std::string v;

    KVData() = default;
    explicit KVData(std::string key) : k(std::move(key)) {}
    KVData(std::string key, std::string value) : k(std::move(key)), v(std::move(value)) {}
    KVData(std::string key, const char* value) : k(std::move(key)), v(value ? value : "") {}
    KVData(std::string key, int32_t value) : k(std::move(key)), v(std::to_string(value)) {}

    // Replaces the value with the number in decimal.
    void Add(int32_t val) { v = std::to_string(val); }
    // Replaces the value with the text.
    void Add(std::string_view val) { v.assign(val); }
    void Add(const char* val) { v = val ? val : ""; }

    template <class V>
    void Fields(V& f) {
        f("k", k);
        f("v", v);
    }

    bool operator==(const KVData&) const = default;
};

}  // namespace Mirovan::Kivo
