#include "platform/services/sound_length.h"

#include <algorithm>

namespace platform {

namespace {

uint64_t Le64(std::string_view b, size_t at) {
    return static_cast<uint64_t>(ReadLe32(b, at)) | (static_cast<uint64_t>(ReadLe32(b, at + 4)) << 32);
}

}  // namespace

std::optional<float> WavDuration(std::string_view b, WavData* data) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = ReadLe32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) return std::nullopt;
            byteRate = ReadLe32(b, body + 8);
            const uint16_t channels = ReadLe16(b, body + 2);
            if (byteRate == 0 || channels == 0) return std::nullopt;
        } else if (id == "data") {
            if (byteRate == 0) return std::nullopt;
            // A streamed or truncated file may claim more data than it holds: count what is there.
            const uint64_t held = std::min<uint64_t>(size, b.size() - body);
            if (data) *data = {size, held};
            return static_cast<float>(static_cast<double>(held) / byteRate);
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
        if (at < body) break;
    }
    return std::nullopt;
}

std::optional<float> OggDuration(std::string_view b) {
    // The first page carries the Vorbis identification header: "\x01vorbis", version, channels, rate.
    if (b.size() < 28 || b.substr(0, 4) != "OggS") return std::nullopt;
    const size_t segments = static_cast<uint8_t>(b[26]);
    const size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b.substr(packet, 7) != std::string_view("\x01vorbis", 7))
        return std::nullopt;
    const uint32_t rate = ReadLe32(b, packet + 12);
    if (rate == 0) return std::nullopt;
    // The last page's granule position is the total sample count.
    for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
        if (b.substr(at, 4) == "OggS" && at + 14 <= b.size()) {
            const uint64_t granule = Le64(b, at + 6);
            if (granule != ~0ull) return static_cast<float>(static_cast<double>(granule) / rate);
        }
        if (at == 0) break;
    }
    return std::nullopt;
}

}  // namespace platform
