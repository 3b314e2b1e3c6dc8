/*
 * Decodes an OGG Vorbis file held in memory a block at a time and converts it to the output's
 * format on demand. Fill draws on the converter and calls DecodeBlock whenever that runs dry;
 * DecodeBlock feeds it, rewinds a looped sound or calls End. After End, Fill drains what is left,
 * pads with silence and sets m_finished.
 */
#include "platform/sdl/sound_stream.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/stb_vorbis_names.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace platform::sdl {

std::shared_ptr<SoundStream> SoundStream::Open(std::string bytes, bool looped, const Output& output,
                                               std::string& error) {
    std::shared_ptr<SoundStream> s(new SoundStream());
    // The decoder reads from this memory for as long as it is open, so the bytes must be in their
    // final place before it opens and stay unchanged.
    s->m_bytes = std::move(bytes);
    s->m_looped = looped;
    int code = 0;
    s->m_vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(s->m_bytes.data()),
                                         static_cast<int>(s->m_bytes.size()), &code, nullptr);
    if (!s->m_vorbis) {
        error = "the Vorbis decoder refuses it (error " + std::to_string(code) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(s->m_vorbis);
    if (info.channels <= 0 || info.sample_rate == 0) {
        error = "a Vorbis stream without channels or sample rate";
        return nullptr;
    }
    s->m_channels = info.channels;
    s->m_block.resize(static_cast<size_t>(kBlockFrames) * static_cast<size_t>(info.channels));
    s->m_convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info.channels),
                                      static_cast<int>(info.sample_rate), output.format,
                                      static_cast<Uint8>(output.channels), output.rate);
    if (!s->m_convert) {
        error = std::string("no conversion to the device's format: ") + SDL_GetError();
        return nullptr;
    }
    return s;
}

// Also runs when Open gives up halfway, hence the null tests. m_bytes outlives this body, so the
// decoder closes while its memory is still there.
SoundStream::~SoundStream() {
    if (m_convert) SDL_FreeAudioStream(m_convert);
    if (m_vorbis) stb_vorbis_close(m_vorbis);
}

void SoundStream::Fill(uint8_t* out, int length) {
    int filled = 0;
    while (filled < length) {
        const int got = SDL_AudioStreamGet(m_convert, out + filled, length - filled);
        if (got > 0) {
            filled += got;
            continue;
        }
        // Nothing ready is not yet the end: the converter may need more than one block before it
        // gives output.
        if (got < 0 || m_ended) break;
        DecodeBlock();
    }
    // Signed 16-bit silence is zero.
    if (filled < length) std::memset(out + filled, 0, static_cast<size_t>(length - filled));
    if (m_ended && SDL_AudioStreamAvailable(m_convert) == 0)
        m_finished.store(true, std::memory_order_release);
}

void SoundStream::DecodeBlock() {
    const int frames = stb_vorbis_get_samples_short_interleaved(m_vorbis, m_channels, m_block.data(),
                                                                static_cast<int>(m_block.size()));
    if (frames > 0) {
        // Counts frames since the last rewind. If a rewind yields none, DecodeBlock ends the
        // sound, or Fill would loop forever on an empty file.
        m_sinceWrap += frames;
        // The decoder counts frames, the converter bytes: 1000 stereo frames are 1000 * 2 * 2 =
        // 4000 bytes.
        if (SDL_AudioStreamPut(m_convert, m_block.data(), frames * m_channels * 2) != 0) End();
        return;
    }
    // The converter keeps its history across the wrap, so the start follows the end sample for sample.
    if (m_looped && m_sinceWrap > 0 && stb_vorbis_seek_start(m_vorbis)) {
        // Nothing is put this time; Fill finds the converter still empty and calls again for the
        // first block.
        m_sinceWrap = 0;
        return;
    }
    End();
}

void SoundStream::End() {
    // What the converter still holds comes out; then silence.
    SDL_AudioStreamFlush(m_convert);
    m_ended = true;
}

}  // namespace platform::sdl
