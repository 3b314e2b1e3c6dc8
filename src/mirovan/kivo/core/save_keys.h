// The fixed keys of save records. Per-object keys stand alone; per-component keys are followed directly
// by the component's id ("active" for component 2 is stored under "active2").
#pragma once

#include <string>
#include <string_view>

namespace Mirovan::Kivo {

struct SaveKeys {
    // Ids of the global records.
    static constexpr const char* Record = "rec";
    static constexpr const char* ProcessedRecord = "processed_rec";
    static constexpr const char* Temp = "temporary";
    // Per object.
    static constexpr const char* PosX = "x";
    static constexpr const char* PosY = "y";
    static constexpr const char* Parent = "parent";
    static constexpr const char* ColliderArea = "collider_area";
    static constexpr const char* StickToOther = "stick_to_other";
    // Per component.
    static constexpr const char* IsActive = "active";
    static constexpr const char* ArrayableKey = "array_key";
    static constexpr const char* ArrayableValue = "array_value";
    static constexpr const char* ArrayableSelectKey = "select_key";
    static constexpr const char* LastPlayedTween = "last_tween";
    static constexpr const char* PoolableRelease = "pool_release";
    static constexpr const char* TappableIndex = "tap_idx";
    // A canvas's kept drawing (only on a canvas that keeps it).
    static constexpr const char* Drawing = "drawing";

    // A per-component key: the key text followed by the component's id.
    static std::string ForComponent(std::string_view key, std::string_view componentId) {
        std::string k(key);
        k += componentId;
        return k;
    }
};

}  // namespace Mirovan::Kivo
