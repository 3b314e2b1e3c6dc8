// The record reader on arbitrary bytes, as the play-state file "kvodata.txt". Whatever it accepts must
// write out as text that reads back to the same record, and a refusal must say why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "mirovan/kivo/core/kvo_persister_data.h"
#include "mirovan/serialization/record_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Mirovan::Kivo;
    using namespace Mirovan::Serialization;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    KvoPersisterData record;
    std::string error;
    if (!DecodeRecord(text, record, &error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // The save records are read the way the play objects read them.
    int sum = 0;
    for (const SceneData& scene : record.m_sceneData)
        for (const SaveObjectData& saveable : scene.m_saveables)
            for (const KVData& pair : saveable.kv) {
                int v = 0;
                if (saveable.TryGetInt(pair.k, v)) sum += v & 1;
            }
    (void)sum;
    const std::string once = EncodeRecord(record);
    KvoPersisterData again;
    if (!DecodeRecord(once, again, &error) || !(again == record) || EncodeRecord(again) != once)
        __builtin_trap();
    return 0;
}
