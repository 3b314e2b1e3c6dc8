/*
 * Judges PNG and JPEG bytes without decoding them. CheckImage has ReadImageHeader recognise the
 * format and read the size, holds that size against the side and byte caps, then passes the bytes
 * to the chunk or segment walk of that format. The walks rely on the header having been read
 * first, since they start behind a signature they don't look at again. Nothing is kept between
 * calls; the walks answer with a message, and an empty one means the structure holds.
 */
#include "platform/services/image_check.h"

#include <cstdint>

namespace platform {

// Each byte passes through uint8_t because char may be signed: 0x89 would otherwise widen to
// 0xFFFFFF89 and overwrite the other bytes with ones. 00 00 01 00 gives 256.
uint32_t ReadBigEndian32(std::string_view b, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8) | static_cast<uint8_t>(b[at + 3]);
}

namespace {

int Be16(std::string_view b, size_t at) {
    return (static_cast<uint8_t>(b[at]) << 8) | static_cast<uint8_t>(b[at + 1]);
}

// 0xC4 (Huffman tables), 0xC8 (reserved) and 0xCC (arithmetic coding conditions) share the range
// but are no frame headers.
bool IsJpegSof(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageHeader> ReadJpegHeader(std::string_view b) {
    // Walk the marker segments up to the first start-of-frame, which holds the size.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<uint8_t>(b[at]) != 0xFF) return std::nullopt;
        const uint8_t marker = static_cast<uint8_t>(b[at + 1]);
        if (marker == 0xFF) {
            // 0xFF may be repeated as fill before a marker, so move one byte and take the second
            // 0xFF as the possible start.
            ++at;
            continue;
        }
        // Markers without a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const int length = Be16(b, at + 2);
        if (length < 2) return std::nullopt;
        if (IsJpegSof(marker)) {
            // After marker, length and a precision byte come height at 5 and width at 7, so nine
            // bytes must be there.
            if (at + 9 > b.size()) return std::nullopt;
            ImageHeader h{ImageFormat::Jpeg, Be16(b, at + 7), Be16(b, at + 5)};
            if (h.width <= 0 || h.height <= 0) return std::nullopt;
            return h;
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 20.
        at += 2 + static_cast<size_t>(length);
    }
    return std::nullopt;
}

// A chunk type is four arbitrary bytes from the file, so those outside printable ASCII become '?'
// before they reach a message.
std::string Quoted(std::string_view type) {
    std::string out = "\"";
    for (char c : type) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out + "\"";
}

// Every chunk inside the file up to IEND, and no more image data than the header's size can hold (so
// inflating it stays bounded). Empty when the structure is sound.
std::string CheckPngChunks(std::string_view b, const ImageHeader& h) {
    const uint64_t size = b.size();
    // 33 bytes are the signature (8), the chunk's length, type and checksum (12) and 13 bytes of
    // IHDR data, so depth at 24 and colour type at 25 can be read.
    if (size < 33 || ReadBigEndian32(b, 8) != 13) return "cannot decode: broken PNG header";
    const int depth = static_cast<uint8_t>(b[24]);
    int channels = 0;
    switch (static_cast<uint8_t>(b[25])) {
        case 0:
        case 3:
            channels = 1;
            break;
        case 2:
            channels = 3;
            break;
        case 4:
            channels = 2;
            break;
        case 6:
            channels = 4;
            break;
        default:
            return "cannot decode: unknown PNG colour type";
    }
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16)
        return "cannot decode: unknown PNG bit depth";
    // Filtered rows as inflated (interlacing adds at most a few filter bytes a row), plus what the
    // compressor may add on top of stored data.
    const uint64_t row = (static_cast<uint64_t>(h.width) * channels * depth + 7) / 8 + 8;
    const uint64_t raw = row * static_cast<uint64_t>(h.height);
    // For 100x10 RGBA at 8 bits a row is 408 bytes, raw is 4080 and the cap 4080 + 63 + 65536 =
    // 69679.
    const uint64_t maxData = raw + raw / 64 + 65536;
    uint64_t data = 0;
    for (uint64_t at = 8;;) {
        if (at + 12 > size)
            return "cannot decode: truncated PNG (cut off at byte " + std::to_string(at) + ")";
        const uint64_t length = ReadBigEndian32(b, at);
        const std::string_view type = b.substr(at + 4, 4);
        // The sum is 64-bit, so a huge length cannot wrap round and pass as inside the file.
        if (length > 0x7FFFFFFFu || at + 12 + length > size)
            return "cannot decode: PNG chunk " + Quoted(type) + " of " + std::to_string(length) +
                   " bytes runs past the end of the file (" + std::to_string(size) + " bytes)";
        if (type == "IDAT") {
            // Image data may be split over many IDAT chunks, so the cap applies to their sum.
            data += length;
            if (data > maxData)
                return "PNG image data of more than " + std::to_string(maxData) + " bytes for a " +
                       std::to_string(h.width) + "x" + std::to_string(h.height) + " image";
        }
        if (type == "IEND") break;
        at += 12 + length;
    }
    if (data == 0) return "cannot decode: PNG without image data";
    return {};
}

// Every segment inside the file, one frame, at least one scan and not too many, and the end marker: the
// decoder fills a picture cut short with grey without a word.
std::string CheckJpegSegments(std::string_view b) {
    const size_t size = b.size();
    int frames = 0, scans = 0;
    bool ended = false;
    size_t at = 2;
    while (at + 2 <= size) {
        if (static_cast<uint8_t>(b[at]) != 0xFF)
            return "cannot decode: broken JPEG marker at byte " + std::to_string(at);
        const uint8_t marker = static_cast<uint8_t>(b[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xD9) {
            ended = true;
            break;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // Leaves `ended` false, so the checks after the loop report the missing scan or end
        // marker.
        if (at + 4 > size) break;
        const size_t length = static_cast<size_t>(Be16(b, at + 2));
        if (length < 2) return "cannot decode: broken JPEG segment at byte " + std::to_string(at);
        if (at + 2 + length > size)
            return "cannot decode: JPEG segment of " + std::to_string(length) +
                   " bytes runs past the end of the file (" + std::to_string(size) + " bytes)";
        if (IsJpegSof(marker) && ++frames > 1) return "cannot decode: JPEG of more than one frame";
        at += 2 + length;
        // Only a scan is followed by coded data outside its stated length; after other segments
        // the next marker comes directly.
        if (marker != 0xDA) continue;
        if (frames == 0) return "cannot decode: JPEG scan before its frame";
        if (++scans > kMaxJpegScans) return "JPEG of more than " + std::to_string(kMaxJpegScans) + " scans";
        // The scan's coded data runs up to the next marker that is neither a stuffed zero nor a restart.
        while (at + 1 < size) {
            // FF 00 stands for a plain FF in the coded data, and FF D0 to FF D7 are restarts: in
            // FF 00 12 FF D9 the walk stops at FF D9.
            const uint8_t next = static_cast<uint8_t>(b[at + 1]);
            if (static_cast<uint8_t>(b[at]) == 0xFF && next != 0x00 && next != 0xFF &&
                !(next >= 0xD0 && next <= 0xD7))
                break;
            ++at;
        }
        if (at + 1 >= size) break;
    }
    if (scans == 0) return "cannot decode: JPEG without image data";
    if (!ended)
        return "cannot decode: truncated JPEG (cut off before its end marker, " + std::to_string(size) +
               " bytes)";
    return {};
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(std::string_view b) {
    static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
    if (b.size() >= 24 && b.substr(0, 8) == std::string_view(kPng, 8) && b.substr(12, 4) == "IHDR") {
        const uint32_t w = ReadBigEndian32(b, 16), h = ReadBigEndian32(b, 20);
        // Larger values would turn negative in the header's int fields.
        if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
        return ImageHeader{ImageFormat::Png, static_cast<int>(w), static_cast<int>(h)};
    }
    if (b.size() >= 4 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xD8 &&
        static_cast<uint8_t>(b[2]) == 0xFF)
        return ReadJpegHeader(b);
    return std::nullopt;
}

// The caps come before the structure walk because CheckPngChunks computes with the sides, and its
// limit is only useful once they are bounded.
std::optional<ImageHeader> CheckImage(std::string_view bytes, int maxSide, std::string& error) {
    const auto header = ReadImageHeader(bytes);
    if (!header) {
        error = "not a PNG or JPEG image";
        return std::nullopt;
    }
    if (header->width > maxSide || header->height > maxSide) {
        error = "image of " + std::to_string(header->width) + "x" + std::to_string(header->height) +
                " is larger than " + std::to_string(maxSide) + " per side";
        return std::nullopt;
    }
    // Four bytes a pixel, in 64 bits so that the product cannot overflow: 4096x4096 gives
    // 67108864, exactly the cap, and passes.
    const uint64_t decoded = static_cast<uint64_t>(header->width) * static_cast<uint64_t>(header->height) * 4;
    if (decoded > kMaxDecodedImageBytes) {
        error = "image of " + std::to_string(header->width) + "x" + std::to_string(header->height) +
                " would take " + std::to_string(decoded) + " bytes decoded, over the cap of " +
                std::to_string(kMaxDecodedImageBytes);
        return std::nullopt;
    }
    error = header->format == ImageFormat::Png ? CheckPngChunks(bytes, *header) : CheckJpegSegments(bytes);
    if (!error.empty()) return std::nullopt;
    return header;
}

}  // namespace platform
