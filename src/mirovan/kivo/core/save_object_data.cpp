/*
 * Keeps a record's pairs in one ordered list and finds them by linear search, so where a key
 * occurs twice the list order decides which pair is seen. The plain calls work on the first pair
 * with a key, while the pair-with-value calls treat the pairs under one key as a set. The two
 * styles do not mix well under one key: InsertPair on such a set would overwrite its first member.
 */
#include "mirovan/kivo/core/save_object_data.h"

#include <charconv>

#include "mirovan/generics/string_ext.h"

namespace Mirovan::Kivo {

namespace {
using Mirovan::StringExt;

// A 32-bit decimal integer with an optional sign and nothing else.
bool ParseInt32(std::string_view s, int& out) {
    // from_chars takes a minus sign but not a plus; a plus may not be followed by another sign.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() == '-' || s.front() == '+') return false;
    }
    // from_chars stops at the first character it cannot use, so "12a" gives 12 without an error;
    // comparing the end pointer is what rejects it. The result goes to out only on success.
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}
}  // namespace

void SaveObjectData::InsertPair(KVData data) {
    if (KVData* existing = TryGetPair(data.k)) {
        // Only the value is replaced: the pair keeps its place and the spelling of its key, and
        // later pairs with the same key stay as they are.
        existing->v = std::move(data.v);
        return;
    }
    kv.push_back(std::move(data));
}

KVData* SaveObjectData::TryGetPair(std::string_view key) {
    for (KVData& p : kv)
        if (StringExt::IsEqual(p.k, key)) return &p;
    return nullptr;
}

const KVData* SaveObjectData::TryGetPair(std::string_view key) const {
    // The non-const overload only searches, so casting const away here changes nothing and keeps
    // the matching rule in one place.
    return const_cast<SaveObjectData*>(this)->TryGetPair(key);
}

bool SaveObjectData::TryGetString(std::string_view key, std::string& value) const {
    if (const KVData* p = TryGetPair(key)) {
        value = p->v;
        return true;
    }
    value.clear();
    return false;
}

bool SaveObjectData::TryGetInt(std::string_view key, int& value) const {
    const KVData* p = TryGetPair(key);
    if (!p) {
        // A stored "-1" gives the same number, so only the return value tells the two cases apart.
        value = -1;
        return false;
    }
    if (ParseInt32(p->v, value)) return true;
    value = 0;
    return false;
}

void SaveObjectData::RemovePair(std::string_view key) {
    for (auto it = kv.begin(); it != kv.end(); ++it)
        if (StringExt::IsEqual(it->k, key)) {
            // Erasing invalidates the iterator, so the loop has to end here. A second pair with
            // the key then becomes the first.
            kv.erase(it);
            return;
        }
}

KVData* SaveObjectData::TryGetPairWithValue(std::string_view key, std::string_view value) {
    for (KVData& p : kv)
        if (StringExt::IsEqual(p.k, key) && StringExt::IsEqual(p.v, value)) return &p;
    return nullptr;
}

void SaveObjectData::AddPairWithValue(std::string_view key, std::string_view value) {
    // Values go through the same comparison as keys, so "Red" is not added beside "red".
    if (TryGetPairWithValue(key, value)) return;
    kv.emplace_back(std::string(key), std::string(value));
}

bool SaveObjectData::RemovePairWithValue(std::string_view key, std::string_view value) {
    for (auto it = kv.begin(); it != kv.end(); ++it)
        if (StringExt::IsEqual(it->k, key) && StringExt::IsEqual(it->v, value)) {
            kv.erase(it);
            return true;
        }
    return false;
}

std::vector<std::string> SaveObjectData::GetStrings(std::string_view key) const {
    std::vector<std::string> out;
    for (const KVData& p : kv)
        if (StringExt::IsEqual(p.k, key)) out.push_back(p.v);
    return out;
}

}  // namespace Mirovan::Kivo
