// A container that lines the children of its node up side by side, centred, in the order of their x
// positions: goods on a shop shelf, toys in a basket. Whenever the number of children changes the row is
// laid out again and every child glides from where it is to its new place; until the next change each
// child is held at its place. The component owns its layout; the children belong to the scene.
#pragma once

#include <cstdint>
#include <optional>

#include "mirovan/kivo/object/allignable/arrangers.h"
#include "mirovan/kivo/object/core/kvo_component.h"

namespace Mirovan::Kivo {

class KvoAllignable : public KvoComponentBase, public IUpdateableComponent {
public:
    float m_duration = 0.f;
    float m_spacing = 0.f;

    template <class V>
    void Fields(V& f) {
        f("m_duration", m_duration);
        f("m_spacing", m_spacing);
    }

    // Lays out again when the child count has changed, else advances the current layout.
    void UpdateComponent(float dt) override;

    const std::optional<CAlligner>& Arranger() const { return m_arranger; }
    int32_t ChildCount() const { return m_childCount; }

private:
    // None while the node has no children.
    std::optional<CAlligner> m_arranger;
    // The number of children when the layout was made.
    int32_t m_childCount = 0;
};

}  // namespace Mirovan::Kivo
