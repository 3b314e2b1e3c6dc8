/*
 * Bounds how long a WAV or OGG Vorbis sound can last by walking its container, without decoding a
 * sample. CheckSoundHeader picks the walker from the leading bytes: CheckWav steps from chunk to
 * chunk and answers at the first data chunk, CheckOgg steps through the pages to the end of the
 * file. Both pass their bound to LongerThan, and a refusal returns none with its reason in
 * `error`. Lengths and counts come from the file itself, so each is held against the bytes present
 * before anything is read through it.
 */
#include "platform/sdl/sound_header.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/services/sound_length.h"

namespace platform::sdl {

namespace {

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

// The id is raw file bytes, so anything outside printable ASCII becomes '?' to keep the message
// readable. Bytes from 0x80 up fail one of the two tests whether char is signed or not.
std::string Quoted(std::string_view id) {
    std::string out = "\"";
    for (char c : id) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out + "\"";
}

// True means refused, with `error` set; a sound exactly at the cap passes.
bool LongerThan(double seconds, double maxSeconds, std::string& error) {
    if (seconds <= maxSeconds) return false;
    error =
        "sound of up to " + Seconds(seconds) + " s decoded is over the cap of " + Seconds(maxSeconds) + " s";
    return true;
}

std::optional<SoundHeader> CheckWav(std::string_view b, double maxSeconds, std::string& error) {
    uint32_t rate = 0, channels = 0, bits = 0;
    bool haveFormat = false;
    // Starts after the 12 bytes of RIFF tag, length and WAVE tag. Each round needs a whole 8-byte
    // chunk header and moves on by at least that much, so the walk ends even on empty chunks.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = ReadLe32(b, at + 4);
        const size_t body = at + 8;
        // Handled ahead of the past-the-end check below, because a data chunk alone may claim more
        // than the file holds.
        if (id == "data") {
            if (!haveFormat) {
                error = "WAV sound data before its format";
                return std::nullopt;
            }
            SoundHeader h;
            h.format = SoundFormat::Wav;
            h.dataLengthAt = at + 4;
            h.dataClaimed = size;
            // A claim of 0xFFFFFFFF with 1000 bytes left gives 1000 held and sets dataClaimsMore.
            // The subtraction cannot wrap, since the loop condition puts `body` within the file.
            h.dataHeld = static_cast<uint32_t>(std::min<uint64_t>(size, b.size() - body));
            h.dataClaimsMore = h.dataHeld < size;
            // Sample frames the data can hold at the format's bits per sample (ADPCM: at most 4 bits).
            const double frames =
                static_cast<double>(h.dataHeld) * 8.0 / (static_cast<double>(bits) * channels);
            // 1,764,000 bytes of 16-bit stereo at 44,100 Hz: 14,112,000 bits / 32 = 441,000
            // frames, or 10 s. The format check has already refused zero bits, channels and rate,
            // so neither division is by zero.
            h.maxSeconds = frames / rate;
            if (LongerThan(h.maxSeconds, maxSeconds, error)) return std::nullopt;
            return h;
        }
        // Added in 64 bits, so that a size near 4 GiB cannot wrap round and pass where size_t has
        // 32 bits.
        if (static_cast<uint64_t>(body) + size > b.size()) {
            error = "WAV chunk " + Quoted(id) + " of " + std::to_string(size) +
                    " bytes runs past the end of the file (" + std::to_string(b.size()) + " bytes)";
            return std::nullopt;
        }
        // The first format chunk counts; a later one is skipped like an unknown chunk.
        if (id == "fmt " && !haveFormat) {
            // The fields read below end at byte 16 of the chunk.
            if (size < 16) {
                error = "WAV format chunk too short";
                return std::nullopt;
            }
            uint16_t tag = ReadLe16(b, body);
            channels = ReadLe16(b, body + 2);
            rate = ReadLe32(b, body + 4);
            bits = ReadLe16(b, body + 14);
            // WAVE_FORMAT_EXTENSIBLE carries the real tag first in its sub-format.
            if (tag == 0xFFFE) tag = size >= 40 ? ReadLe16(b, body + 24) : 0;
            // An extensible format too short to hold a sub-format has tag 0 by now, which falls to
            // the default case and is refused.
            bool known = false;
            switch (tag) {
                case 1:  // PCM
                    known = bits == 8 || bits == 16 || bits == 24 || bits == 32;
                    break;
                case 3:  // IEEE float
                    known = bits == 32 || bits == 64;
                    break;
                case 6:  // A-law
                case 7:  // mu-law
                    known = bits == 8;
                    break;
                case 2:     // MS ADPCM
                case 0x11:  // IMA ADPCM
                    known = bits == 4;
                    break;
                default:
                    break;
            }
            if (!known) {
                error = "WAV encoding " + std::to_string(tag) + " at " + std::to_string(bits) +
                        " bits is not one the game plays";
                return std::nullopt;
            }
            if (channels == 0 || rate == 0) {
                error = "WAV format without channels or sample rate";
                return std::nullopt;
            }
            haveFormat = true;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
    }
    error = "WAV file without sound data";
    return std::nullopt;
}

// Ogg's page checksum: CRC-32, polynomial 0x04C11DB7, most significant bit first, no reflection.
uint32_t OggCrc(std::string_view page) {
    // Built once, on the first call. Entry i is what byte i leaves after eight shifts: for i = 1
    // the bit reaches the top after seven, and the eighth drops it and leaves 0x04C11DB7.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        // The checksum field itself (bytes 22 to 25) counts as zero.
        const uint8_t byte = (i >= 22 && i < 26) ? 0 : static_cast<uint8_t>(page[i]);
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

// Running tally for one logical stream, found by its serial number, as pages of several streams
// may be interleaved.
struct VorbisStream {
    uint32_t serial = 0;
    uint32_t rate = 0;
    // Samples one audio packet can add at most: half the long block.
    uint32_t samplesPerPacket = 0;
    // Packets that end in this stream's pages, the header packets included, which only raises the
    // bound.
    uint64_t packets = 0;
};

std::optional<SoundHeader> CheckOgg(std::string_view b, double maxSeconds, std::string& error) {
    std::vector<VorbisStream> streams;
    size_t at = 0;
    while (at < b.size()) {
        // 27 bytes is the fixed part of a page header; its size is tested first, so the reads
        // after it stay inside the file.
        if (at + 27 > b.size() || b.substr(at, 4) != "OggS" || b[at + 4] != 0) {
            error = "broken OGG page at byte " + std::to_string(at);
            return std::nullopt;
        }
        const uint8_t flags = static_cast<uint8_t>(b[at + 5]);
        const uint32_t serial = ReadLe32(b, at + 14);
        const size_t segments = static_cast<uint8_t>(b[at + 26]);
        if (at + 27 + segments > b.size()) {
            error = "OGG page at byte " + std::to_string(at) + " runs past the end of the file";
            return std::nullopt;
        }
        // Segment lengths add up to the body, and one below 255 closes a packet: 255, 255, 90 is
        // one packet of 600 bytes. A packet that runs on into the next page ends in 255 here and
        // is counted where it closes.
        size_t body = 0;
        uint64_t packetEnds = 0;
        for (size_t i = 0; i < segments; ++i) {
            const uint8_t lace = static_cast<uint8_t>(b[at + 27 + i]);
            body += lace;
            if (lace < 255) ++packetEnds;
        }
        const size_t bodyAt = at + 27 + segments;
        if (bodyAt + body > b.size()) {
            error = "OGG page at byte " + std::to_string(at) + " runs past the end of the file";
            return std::nullopt;
        }
        if (OggCrc(b.substr(at, bodyAt + body - at)) != ReadLe32(b, at + 22)) {
            error = "OGG page at byte " + std::to_string(at) + " has a wrong checksum";
            return std::nullopt;
        }
        auto stream = std::find_if(streams.begin(), streams.end(),
                                   [&](const VorbisStream& s) { return s.serial == serial; });
        if (flags & 0x02) {
            // A stream's first page holds its identification header alone.
            const std::string_view id = b.substr(bodyAt, body);
            if (id.size() < 30 || id.substr(0, 7) != std::string_view("\x01vorbis", 7)) {
                error = "not an OGG Vorbis file";
                return std::nullopt;
            }
            VorbisStream s;
            s.serial = serial;
            s.rate = ReadLe32(id, 12);
            const int channels = static_cast<uint8_t>(id[11]);
            // The two block sizes are powers of two packed in one byte: 0xB8 gives 8 and 11, so
            // blocks of 256 and 2048 samples and at most 1024 samples per packet.
            const int small = static_cast<uint8_t>(id[28]) & 0x0F;
            const int large = static_cast<uint8_t>(id[28]) >> 4;
            if (s.rate == 0 || channels == 0 || small < 6 || large > 13 || small > large) {
                error = "broken Vorbis identification header";
                return std::nullopt;
            }
            s.samplesPerPacket = (1u << large) / 2;
            if (stream != streams.end()) {
                error = "OGG stream that begins twice";
                return std::nullopt;
            }
            streams.push_back(s);
            // push_back may move the vector's storage, so the iterator found earlier must be taken
            // again before its packets are added.
            stream = streams.end() - 1;
        } else if (stream == streams.end()) {
            error = "OGG page of a stream that never began";
            return std::nullopt;
        }
        stream->packets += packetEnds;
        // The next page must start right here: stray bytes between pages fail the "OggS" test in
        // the next round.
        at = bodyAt + body;
    }
    if (streams.empty()) {
        error = "OGG file without a stream";
        return std::nullopt;
    }
    SoundHeader h;
    h.format = SoundFormat::OggVorbis;
    // A packet still open at the end of the file may be decoded too.
    for (const VorbisStream& s : streams)
        h.maxSeconds += static_cast<double>(s.packets + 1) * s.samplesPerPacket / s.rate;
    // The streams' bounds are added up, as if they played one after another. One stream with 1000
    // packets of 1024 samples at 44,100 Hz gives 1001 * 1024 / 44,100, about 23.2 s.
    if (LongerThan(h.maxSeconds, maxSeconds, error)) return std::nullopt;
    return h;
}

}  // namespace

// `error` is written only on refusal. The 12-byte test also covers the header that CheckWav skips
// unchecked.
std::optional<SoundHeader> CheckSoundHeader(std::string_view b, double maxSeconds, std::string& error) {
    if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE")
        return CheckWav(b, maxSeconds, error);
    if (b.size() >= 4 && b.substr(0, 4) == "OggS") return CheckOgg(b, maxSeconds, error);
    error = "not a WAV or OGG Vorbis file";
    return std::nullopt;
}

}  // namespace platform::sdl
