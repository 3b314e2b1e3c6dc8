// A ground that falling objects land on (a floor, a shelf, a table top): the rectangle of
// m_groundArea, a node of the scene. The ground controller asks every ground in turn. The ground also
// says how a landing on it sounds (a rug thumps, a shelf knocks), so every toy sounds right on every
// surface without a line of its own.
#pragma once

#include <vector>

#include "mirovan/audio/audio_data.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "mirovan/kivo/object/groundable/gravity_interfaces.h"
#include "platform/content/fields.h"

namespace Mirovan::Audio {
class SfxManager;
}

namespace Mirovan::Kivo {

class KvoGroundable : public KvoComponentBase, public IGroundable {
public:
    platform::NodeRef m_groundArea;
    // Played when a falling object lands on this ground (not when it is let go above it).
    std::vector<Audio::SfxData> m_landingSfxs;

    template <class V>
    void Fields(V& f) {
        f("m_groundArea", m_groundArea);
        f("m_landingSfxs", m_landingSfxs);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // The root-space rectangles overlap; touching edges count.
    bool IsGrounded(const IGravityable& gravityable) const override;
    void OnLanded(IGravityable& gravityable) override;

private:
    // The engine's; looked up once at set-up.
    Audio::SfxManager* m_sfxManager = nullptr;
};

}  // namespace Mirovan::Kivo
