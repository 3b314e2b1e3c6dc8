// A finger drawing straight on its play object's canvas: a drag over the paper lays a stroke in the chosen
// colour (the paint pots' events choose it), the eraser's event turns the finger into a rubber that lifts
// the stamps it passes over, and a clear event starts a new page. The canvas belongs to the same object;
// the component only holds it for the scene.
#pragma once

#include <optional>
#include <vector>

#include "mirovan/kivo/object/core/event_records.h"
#include "mirovan/kivo/object/gestures/kvo_gesture_component.h"
#include "mirovan/ui/core/gesture_handler.h"
#include "platform/base/math.h"
#include "platform/content/fields.h"

namespace Mirovan::Kivo {

class KvoCanvas;

class KvoFingerPaint : public KvoGestureComponent {
public:
    platform::Rgba m_color{0.f, 0.f, 0.f, 1.f};
    // A match paints in its colour from now on (and ends rubbing out).
    std::vector<CanvasColorEv> m_changeColorEvs;
    // A match makes the finger rub out until a colour is chosen again.
    std::vector<BaseReceiverEv> m_eraseEvs;
    // How far around the finger a rub lifts stamps, in the canvas's design units.
    float m_eraserSize = 40.f;
    // A match wipes the page.
    std::vector<BaseReceiverEv> m_clearEvs;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_color", m_color);
        f("m_changeColorEvs", m_changeColorEvs);
        f("m_eraseEvs", m_eraseEvs);
        f("m_eraserSize", m_eraserSize);
        f("m_clearEvs", m_clearEvs);
    }

    // Finds the object's canvas and makes the object take drags.
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    bool IsErasing() const { return m_isErasing; }

private:
    void OnStartSwipe(const UI::SwipeEventData& ev);
    void OnSwiping(const UI::SwipeEventData& ev);
    void OnEndSwipe(const UI::SwipeEventData& ev);
    void StrokeTo(platform::Vec2 screenPos);

    KvoCanvas* m_canvas = nullptr;
    bool m_isErasing = false;
    // The finger that draws, and where it was at the last step; none between strokes.
    int m_pointerId = -1;
    std::optional<platform::Vec2> m_last;
};

}  // namespace Mirovan::Kivo
