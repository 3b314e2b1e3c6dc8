// What a drawable image or text label looks like, folded into a hash: its node's world corners with the
// fade and clip above it, and the image's sprite (with the version of a picture made at run time), tint and
// press squash, or the label's text, font, size, colour and alignment. The window's fingerprint and the
// redraw regions both read the picture through these, so they agree on what counts as a change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/math.h"

namespace platform {

class ImageView;
class SceneNode;
class TextLabel;
struct DrawState;

// FNV-1a, 64 bits.
class DrawHash {
public:
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) m_h = (m_h ^ p[i]) * 0x100000001B3ull;
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& s) {
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    void Colour(const Rgba& c) { Value(c.r), Value(c.g), Value(c.b), Value(c.a); }
    uint64_t Get() const { return m_h; }

private:
    uint64_t m_h = 0xCBF29CE484222325ull;
};

// Where the node lands and what lies over it: world corners, group alpha and clip rectangle.
void HashPlacement(DrawHash& h, const SceneNode& node, const DrawState& state);
void HashLook(DrawHash& h, const ImageView& image);
void HashLook(DrawHash& h, const TextLabel& label);

}  // namespace platform
