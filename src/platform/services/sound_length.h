// How long a sound file plays, read from its header alone: both sound systems know every clip's length
// before (or without) decoding it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The little-endian fields of sound file headers; the caller checks that they lie inside the bytes.
inline uint16_t ReadLe16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
inline uint32_t ReadLe32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 4; i-- > 0;) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

// What a WAV's data chunk claims and what the file holds of it.
struct WavData {
    uint64_t claimed = 0;
    uint64_t held = 0;
};

// Length of a WAV file's sound data in seconds (of the data it holds), or none when the bytes are not a
// readable PCM-style WAV; `data`, when given, gets the claim and what is held.
std::optional<float> WavDuration(std::string_view bytes, WavData* data = nullptr);
// Length of an OGG Vorbis file (last page's granule position over the sample rate), or none.
std::optional<float> OggDuration(std::string_view bytes);

}  // namespace platform
