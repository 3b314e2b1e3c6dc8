// A long clip in play, decoded as it goes rather than whole: the stream owns its file's OGG Vorbis bytes and
// decodes a small block at a time when the mixer asks for more, converted to the device's format. Looped, it
// wraps from the file's last sample straight back to its first, with nothing in between. Made on the main
// thread; from then on only the mixer's thread fills it, and the main thread only asks whether it is done.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;
struct _SDL_AudioStream;

namespace platform::sdl {

class SoundStream {
public:
    // The device's sample format (an SDL_AudioFormat), rate and channel count.
    struct Output {
        int rate = 44100;
        uint16_t format = 0;
        int channels = 2;
    };

    // Sample frames decoded at a time: about 46 ms of a 22 kHz file, small beside a whole piece.
    static constexpr int kBlockFrames = 1024;

    // A stream of the file's bytes, or none with `error` set when they do not open as OGG Vorbis.
    static std::shared_ptr<SoundStream> Open(std::string bytes, bool looped, const Output& output,
                                             std::string& error);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Writes `length` bytes of sound in the device's format; silence once the sound has ended.
    void Fill(uint8_t* out, int length);
    // The sound has ended and every sample of it was handed out.
    bool Finished() const { return m_finished.load(std::memory_order_acquire); }

private:
    SoundStream() = default;
    // Decodes the next block into the converter, wrapping or ending at the end of the file.
    void DecodeBlock();
    void End();

    std::string m_bytes;
    stb_vorbis* m_vorbis = nullptr;
    _SDL_AudioStream* m_convert = nullptr;
    int m_channels = 0;
    bool m_looped = false;
    bool m_ended = false;
    // Frames decoded since the start or the last wrap: a file that gives none would wrap for ever.
    int64_t m_sinceWrap = 0;
    std::vector<int16_t> m_block;
    std::atomic<bool> m_finished{false};
};

}  // namespace platform::sdl
