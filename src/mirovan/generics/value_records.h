// Small value records that several components use: an id paired with a sprite, where an image sits,
// and a counter with limits. Plain data owned by whoever holds them; scene files can hold each of them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/base/math.h"

namespace Mirovan {

// A sprite choice under an id; m_sprite is the sprite's name.
struct SpriteData {
    std::string m_id;
    std::string m_sprite;

    SpriteData() = default;
    SpriteData(std::string id, std::string sprite) : m_id(std::move(id)), m_sprite(std::move(sprite)) {}

    template <class V>
    void Fields(V& f) {
        f("m_id", m_id);
        f("m_sprite", m_sprite);
    }
};

// Where an image sits and what it shows: anchored position, size and z rotation in degrees.
struct ImageData {
    std::string m_spriteName;
    platform::Vec2 m_pos;
    platform::Vec2 m_size;
    float m_rotation = 0.f;

    ImageData() = default;
    ImageData(std::string spriteName, platform::Vec2 pos, platform::Vec2 size, float rotation)
        : m_spriteName(std::move(spriteName)), m_pos(pos), m_size(size), m_rotation(rotation) {}
    // Another sprite in the placement of other.
    ImageData(std::string spriteName, const ImageData& other)
        : m_spriteName(std::move(spriteName)),
          m_pos(other.m_pos),
          m_size(other.m_size),
          m_rotation(other.m_rotation) {}

    bool operator==(const ImageData&) const = default;

    template <class V>
    void Fields(V& f) {
        f("m_spriteName", m_spriteName);
        f("m_pos", m_pos);
        f("m_size", m_size);
        f("m_rotation", m_rotation);
    }
};

// A counter from 0 up to Max. Reset returns it to the value it was made with.
class CapacityData {
public:
    CapacityData() = default;
    explicit CapacityData(int32_t max) : m_max(max) {}
    CapacityData(int32_t max, int32_t cur) : m_max(max), m_cur(cur), m_initCur(cur) {}
    // A copy of other that resets to other's current value (a plain copy keeps other's reset value).
    static CapacityData CopyOf(const CapacityData& other) { return CapacityData(other.m_max, other.m_cur); }

    int32_t Max() const { return m_max; }
    int32_t Cur() const { return m_cur; }

    bool IsAny() const { return m_cur > 0; }
    bool IsFull() const { return m_cur == m_max; }
    // One more, unless full. A count already past Max (a bad saved value) is full too, so it can never
    // climb further and overflow.
    bool Add() {
        if (m_cur >= m_max) return false;
        ++m_cur;
        return true;
    }
    // One less, floored at 0; true when there was one to take.
    bool Remove() {
        const bool had = m_cur >= 1;
        m_cur = had ? m_cur - 1 : 0;
        return had;
    }
    void Reset() { m_cur = m_initCur; }

    template <class V>
    void Fields(V& f) {
        f("Max", m_max);
        f("Cur", m_cur);
        f("m_initCur", m_initCur);
    }

private:
    int32_t m_max = 0;
    int32_t m_cur = 0;
    int32_t m_initCur = 0;
};

}  // namespace Mirovan
