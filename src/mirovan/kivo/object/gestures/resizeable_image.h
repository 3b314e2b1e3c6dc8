// The touch area of a tap, press or drag component: an invisible image sized to the visible one, but
// never below Constants::TapAreaThreshold, so that small pictures still take a finger. A plain
// configuration record; both images belong to the scene.
#pragma once

#include "platform/content/fields.h"
#include "platform/scene/display.h"

namespace Mirovan::Kivo {

struct ResizeableImage {
    // The visible image.
    platform::CompRef<platform::ImageView> m_reference;
    // The invisible image that takes the pointer.
    platform::CompRef<platform::ImageView> m_target;

    template <class V>
    void Fields(V& f) {
        f("m_reference", m_reference);
        f("m_target", m_target);
    }

    // The target takes the reference's size, raised per axis to the threshold, resized about its pivot.
    // Nothing happens unless both images are set.
    void Resize();
};

}  // namespace Mirovan::Kivo
