// Reads and writes an ImageView's tint, placement and sprite, and its ImageData record. Stateless; the
// view and its node belong to the scene.
#pragma once

#include <span>
#include <string>

#include "mirovan/generics/value_records.h"
#include "platform/base/math.h"

namespace platform {
class ImageView;
class SceneNode;
}  // namespace platform

namespace Mirovan {

struct ImageExtensions {
    // Overwrites the first N channels of the tint, in the order r, g, b, a (entries past four are
    // ignored); the other channels keep theirs.
    static void SetColor(platform::ImageView* view, std::span<const float> channels);
    static void SetColor(platform::ImageView* view, const platform::Rgba& color);
    static void SetAlpha(platform::ImageView* view, float alpha);
    static float Alpha(const platform::ImageView* view);
    // Sets the view node's position.
    static void SetPos(platform::ImageView* view, platform::Vec2 pos);
    // Moves the view node under parent; with keepWorld its on-screen placement stays.
    static void SetParent(platform::ImageView* view, platform::SceneNode* parent, bool keepWorld = true);
    // The sprite's native size, then scaled down so that the larger side is at most maxSize.
    static void SetMaxSize(platform::ImageView* view, float maxSize);
    // The current sprite's name; empty when there is none.
    static std::string SpriteName(const platform::ImageView* view);
    // Sprite name, position, size rounded to two decimals and Rotation of the view.
    static Mirovan::ImageData ImageData(platform::ImageView* view);
    // Sets the sprite, then the rotation, size and position.
    static void SetImageData(platform::ImageView* view, const Mirovan::ImageData& data);
};

}  // namespace Mirovan
