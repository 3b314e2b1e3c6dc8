// A ground that falling objects land on (a floor, a shelf, a table top): the rectangle of
// m_groundArea, a node of the scene. The ground controller asks every ground in turn.
#pragma once

#include "mirovan/kivo/object/core/component.h"
#include "mirovan/kivo/object/groundable/gravity_interfaces.h"
#include "platform/fields.h"

namespace Mirovan::Kivo {

class KvoGroundable : public KvoComponentBase, public IGroundable {
public:
    platform::NodeRef m_groundArea;

    template <class V>
    void Fields(V& f) {
        f("m_groundArea", m_groundArea);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // The root-space rectangles overlap; touching edges count.
    bool IsGrounded(const IGravityable& gravityable) const override;
};

}  // namespace Mirovan::Kivo
