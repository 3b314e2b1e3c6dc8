// Feeds arbitrary bytes to the sound header checks run before SDL_mixer decodes a clip: they must refuse
// or answer a header within the cap whose data fields point inside the bytes, never crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sdl/sound_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    constexpr double kMaxSeconds = 380.0;
    std::string error;
    const auto h = platform::sdl::CheckSoundHeader(bytes, kMaxSeconds, error);
    if (!h) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!(h->maxSeconds >= 0.0 && h->maxSeconds <= kMaxSeconds)) std::abort();
    if (h->format == platform::sdl::SoundFormat::Wav &&
        (h->dataLengthAt + 4 > size || h->dataHeld > size - (h->dataLengthAt + 4)))
        std::abort();
    return 0;
}
