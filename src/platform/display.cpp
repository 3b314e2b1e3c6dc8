/*
 * Gives image nodes their sprite's native size and fits a scaler's node to the screen with one
 * uniform scale.
 */
#include "platform/display.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_node.h"
#include "platform/services.h"

namespace platform {

void ImageView::SetNativeSize() {
    Vec2 size;
    if (Node() && Services::Get().sprites && Services::Get().sprites->NativeSize(sprite, size))
        Node()->Rect().SetSize(size);
}

float ScreenScaler::ScaleFactor(int screenW, int screenH) const {
    // The floor of 1 keeps a zero reference size from dividing by zero.
    const float sx = static_cast<float>(screenW) / std::max(1.f, referenceResolution.x);
    const float sy = static_cast<float>(screenH) / std::max(1.f, referenceResolution.y);
    switch (scaleMode) {
        case ScaleMode::Expand:
            return std::min(sx, sy);
        case ScaleMode::Shrink:
            return std::max(sx, sy);
        case ScaleMode::MatchWidthOrHeight:
        default: {
            // Blending logarithms gives a geometric mean: factors 2 and 0.5 with match 0.5 yield
            // 2^0 = 1, where a plain average would give 1.25.
            const float m = std::clamp(match, 0.f, 1.f);
            const float lw = std::log2(sx);
            const float lh = std::log2(sy);
            return std::pow(2.f, lw + (lh - lw) * m);
        }
    }
}

void ScreenScaler::Apply(int screenW, int screenH) {
    if (!Node()) return;
    const float s = ScaleFactor(screenW, screenH);
    NodeRect& r = Node()->Rect();
    r.SetPivot({0.5f, 0.5f});
    r.SetAnchors({0.f, 0.f});
    r.SetAnchoredPosition({screenW / 2.f, screenH / 2.f});
    r.SetLocalScale({s, s, 1.f});
    r.SetZRotation(0.f);
    // Dividing by s cancels the local scale: a 1280 wide screen at scale 2 gets a 640 unit wide
    // node.
    r.SetSizeDelta({screenW / s, screenH / s});
}

}  // namespace platform
