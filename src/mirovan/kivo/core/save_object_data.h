// The save record of one play object (or a global record): its id and an ordered list of key/value text
// pairs that the object and its components write into. Keys are compared ignoring letter case and an
// empty key never matches. Pointers answered by the lookups are valid until the list next changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mirovan/kivo/core/kv_data.h"

namespace Mirovan::Kivo {

struct SaveObjectData {
    std::string id;
    std::vector<KVData> kv;

    SaveObjectData() = default;
    explicit SaveObjectData(std::string recordId) : id(std::move(recordId)) {}

    template <class V>
    void Fields(V& f) {
        f("id", id);
        f("kv", kv);
    }

    int Count() const { return static_cast<int>(kv.size()); }
    void Clear() { kv.clear(); }

    // Appends, even when the key is already present.
    void AddPair(KVData data) { kv.push_back(std::move(data)); }
    // The first pair with the key takes the value; without one, the pair is appended.
    void InsertPair(KVData data);

    KVData* TryGetPair(std::string_view key);
    const KVData* TryGetPair(std::string_view key) const;
    // The first value under the key; false and an empty text when the key is absent.
    bool TryGetString(std::string_view key, std::string& value) const;
    // The first value as a 32-bit decimal integer. Absent key: false and -1; a value that is not a whole
    // number (or does not fit): false and 0.
    bool TryGetInt(std::string_view key, int& value) const;
    // Removes the first pair with the key, if any.
    void RemovePair(std::string_view key);

    // The first pair equal in key and value.
    KVData* TryGetPairWithValue(std::string_view key, std::string_view value);
    // Appends (key, value) unless that very pair exists: one key can hold a set of values this way.
    void AddPairWithValue(std::string_view key, std::string_view value);
    // Removes the first pair equal in key and value; true when one was removed.
    bool RemovePairWithValue(std::string_view key, std::string_view value);
    // Every value under the key, in list order.
    std::vector<std::string> GetStrings(std::string_view key) const;

    bool operator==(const SaveObjectData&) const = default;
};

}  // namespace Mirovan::Kivo
