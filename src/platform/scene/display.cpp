#include "platform/scene/display.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_node.h"
#include "platform/services/services.h"

namespace platform {

void ImageView::SetNativeSize() {
    Vec2 size;
    if (Node() && Services::Get().sprites && Services::Get().sprites->NativeSize(sprite, size))
        Node()->Rect().SetSize(size);
}

float ScreenScaler::ScaleFactor(int screenW, int screenH) const {
    const float sx = static_cast<float>(screenW) / std::max(1.f, referenceResolution.x);
    const float sy = static_cast<float>(screenH) / std::max(1.f, referenceResolution.y);
    float s = 1.f;
    switch (scaleMode) {
        case ScaleMode::Expand:
            s = std::min(sx, sy);
            break;
        case ScaleMode::Shrink:
            s = std::max(sx, sy);
            break;
        case ScaleMode::MatchWidthOrHeight:
        default: {
            const float m = std::clamp(match, 0.f, 1.f);
            const float lw = std::log2(sx);
            const float lh = std::log2(sy);
            s = std::pow(2.f, lw + (lh - lw) * m);
        }
    }
    // A broken reference (not a number, infinite) or an empty screen gives no usable factor.
    if (std::isnan(s)) return 1.f;
    return std::clamp(s, 1.f / 1024.f, 1024.f);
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
    r.SetSizeDelta({screenW / s, screenH / s});
}

}  // namespace platform
