// Checks on a sound file's bytes before SDL_mixer decodes it whole into memory: only WAV (PCM, float,
// A-law, mu-law and ADPCM) and OGG Vorbis get through, and the longest the sound can play is worked out
// from the structure alone, so that an over-long clip is refused before anything is decoded. For OGG that
// bound counts the packets of every page (pages contiguous, checksums right, as the decoder reads them),
// each giving at most half its stream's long block of samples: a lying last granule cannot hide a long
// stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::sdl {

enum class SoundFormat { Wav, OggVorbis };

struct SoundHeader {
    SoundFormat format = SoundFormat::Wav;
    // The most seconds the decoded sound can last.
    double maxSeconds = 0.0;
    // WAV only: where the data chunk's length field sits, and the data bytes the file really holds, which
    // are fewer than the chunk claims in a streamed or cut file (the decoder would allocate the claim).
    size_t dataLengthAt = 0;
    uint32_t dataClaimed = 0;
    uint32_t dataHeld = 0;
    bool dataClaimsMore = false;
};

// The header of a WAV or OGG Vorbis file whose sound lasts at most `maxSeconds`, or none with `error` set.
std::optional<SoundHeader> CheckSoundHeader(std::string_view bytes, double maxSeconds, std::string& error);

}  // namespace platform::sdl
