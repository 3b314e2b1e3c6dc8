#include "platform/scene/draw_fingerprint.h"

#include <cstring>
#include <string>

#include "platform/scene/display.h"
#include "platform/scene/draw_walk.h"
#include "platform/scene/world.h"

namespace platform {

namespace {

// FNV-1a, 64 bits.
class Hash {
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

}  // namespace

uint64_t DrawFingerprint(const World& world) {
    Hash h;
    h.Value(world.ScreenWidth());
    h.Value(world.ScreenHeight());
    WalkDrawOrder(world, [&](SceneNode& node, const DrawState& state) {
        bool corners = false;
        for (const auto& c : node.Components()) {
            const auto* image = dynamic_cast<const ImageView*>(c.get());
            const auto* label = image ? nullptr : dynamic_cast<const TextLabel*>(c.get());
            if (!image && !label) continue;
            if (!corners) {
                // The node itself, since another node in its place is another picture.
                const SceneNode* self = &node;
                h.Value(self);
                for (const Vec2& p : node.Rect().WorldCorners()) h.Value(p.x), h.Value(p.y);
                h.Value(state.alpha);
                h.Value(state.clipped);
                if (state.clipped)
                    h.Value(state.clipMin.x), h.Value(state.clipMin.y), h.Value(state.clipMax.x),
                        h.Value(state.clipMax.y);
                corners = true;
            }
            if (image) {
                h.Text(image->sprite);
                h.Colour(image->color);
                h.Value(image->drawScale.x), h.Value(image->drawScale.y);
            } else {
                h.Text(label->text);
                h.Text(label->font);
                h.Value(label->fontSize);
                h.Colour(label->color);
                h.Value(label->alignment);
            }
        }
    });
    return h.Get();
}

}  // namespace platform
