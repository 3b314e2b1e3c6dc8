// Reads and writes a TextLabel's colour and alpha. Stateless; the label belongs to the scene.
#pragma once

#include <span>

namespace platform {
class TextLabel;
}

namespace Mirovan {

struct TextExt {
    // Overwrites the first N channels of the colour, in the order r, g, b, a (entries past four are
    // ignored); the other channels keep theirs.
    static void SetColor(platform::TextLabel* label, std::span<const float> channels);
    static void SetAlpha(platform::TextLabel* label, float alpha);
    static float Alpha(const platform::TextLabel* label);
};

}  // namespace Mirovan
