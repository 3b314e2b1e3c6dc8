// Finger painting: every frame while a brush object is dragged, stamps the brush's colour at its tip onto
// every canvas that the tip overlaps, one stamp per canvas (or, on a canvas that fills its strokes, the
// way from the stroke's last stamp). Created and owned by the game controller; the canvases and brushes
// are the scene's components, forgotten here when their nodes go.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "platform/base/math.h"

namespace Mirovan::Kivo {

class KvoCanvas;
class KvoDrawer;
class KvoGameController;

class KvoDrawingController : public IComponentController {
public:
    // The object's first drawer becomes a brush until its drag ends.
    void BeginInteraction(KvoObject* obj) override;
    void ProcessInteraction(KvoObject* obj) override;
    void RetainComponent(IComponent* comp) override;
    void UpdateController(float dt) override;
    void ForgetComponent(IComponent* comp) override;

    // The brushes being dragged, in the order their drags began.
    const std::vector<KvoDrawer*>& Drawers() const { return m_drawers; }

private:
    // Where a brush last stamped on a canvas, while its tip stays over it.
    struct Stroke {
        KvoCanvas* canvas = nullptr;
        KvoDrawer* drawer = nullptr;
        platform::Vec2 last;
    };
    Stroke* FindStroke(const KvoCanvas* canvas, const KvoDrawer* drawer);
    void EndStroke(const KvoCanvas* canvas, const KvoDrawer* drawer);
    void EndStrokesOf(const KvoDrawer* drawer);

    std::vector<KvoCanvas*> m_canvases;
    std::vector<KvoDrawer*> m_drawers;
    std::vector<Stroke> m_strokes;
};

std::unique_ptr<IComponentController> MakeDrawingController(KvoGameController& controller);

}  // namespace Mirovan::Kivo
