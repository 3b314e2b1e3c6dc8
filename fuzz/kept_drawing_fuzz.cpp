// The reader of a canvas's kept drawing on arbitrary bytes, as a save record's value. Whatever it accepts
// must write out as text that reads back to the same stamps, and a refusal must say why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "mirovan/kivo/object/drawable/kept_drawing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Mirovan::Kivo;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto stamps = DecodeDrawing(text, error);
    if (!stamps) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const std::string once = EncodeDrawing(*stamps);
    const auto again = DecodeDrawing(once, error);
    if (!again || again->size() != stamps->size() || EncodeDrawing(*again) != once) __builtin_trap();
    for (size_t i = 0; i < stamps->size(); ++i)
        if ((*again)[i].m_pos.x != (*stamps)[i].m_pos.x || (*again)[i].m_pos.y != (*stamps)[i].m_pos.y)
            __builtin_trap();
    return 0;
}
