// A container that piles the children of its node up from a start position along one axis, in sibling
// order: plates in a pile, books on a shelf. Whenever the number of children changes the pile is laid
// out again and every child glides from where it is to its new place; until the next change each child
// is held at its place. The component owns its layout; the children belong to the scene.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "mirovan/kivo/object/allignable/arrangers.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "mirovan/ui/core/gesture_handler.h"
#include "platform/base/math.h"

namespace Mirovan::Kivo {

class KvoStackable : public KvoComponentBase, public IUpdateableComponent {
public:
    UI::SwipeAxis m_axis = UI::SwipeAxis::Horizontal;
    // The sign of the pile's growth: 1 or -1.
    int32_t m_direction = 1;
    float m_spacing = 0.f;
    platform::Vec2 m_startPos;
    float m_duration = 0.f;

    template <class V>
    void Fields(V& f) {
        f("m_axis", m_axis);
        f("m_direction", m_direction);
        f("m_spacing", m_spacing);
        f("m_startPos", m_startPos);
        f("m_duration", m_duration);
    }

    // An axis that is neither horizontal nor vertical is reported; the pile then grows along x.
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // Lays out again when the child count has changed, else advances the current layout.
    void UpdateComponent(float dt) override;

    int32_t ChildCount() const { return m_childCount; }

private:
    // The first layout of a visit puts the children in the order of their places along the pile.
    void PutInPlaceOrder(std::vector<platform::SceneNode*>& children) const;

    // Whether a layout was made this visit; the first one follows the places, every later one the siblings.
    bool m_laidOut = false;
    // None while the node has no children.
    std::optional<CStacker> m_stacker;
    // The number of children when the layout was made.
    int32_t m_childCount = 0;
};

}  // namespace Mirovan::Kivo
