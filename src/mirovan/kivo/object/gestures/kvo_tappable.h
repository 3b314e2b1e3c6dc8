// Tap and press components. KvoTappable steps through a cycle of tap events, one entry per tap, and
// keeps the cycle's position in its object's save record; it can stand as a puzzle condition.
// KvoPressable sends events when a press starts, when the finger has been held long enough, and at the
// release. Both subscribe to their object's gesture handler; their timers are their own.
#pragma once

#include <optional>
#include <vector>

#include "mirovan/chrono/timer.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "mirovan/kivo/object/gestures/kvo_gesture_component.h"
#include "mirovan/kivo/object/gestures/resizeable_image.h"
#include "mirovan/kivo/object/gestures/tap_sender_ev.h"
#include "mirovan/kivo/object/puzzleable/puzzle_solve_condition.h"
#include "platform/base/math.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Audio {
class SfxManager;
}

namespace Mirovan::Kivo {

class KvoTappable : public KvoGestureComponent, public IUpdateableComponent, public IPuzzleSolveCondition {
public:
    KvoTappable();
    ~KvoTappable() override;

    std::vector<TapSenderEv> m_tapData;
    int32_t m_startIdx = 0;
    bool m_isPuzzleable = false;
    int32_t m_puzzleableIdx = 0;
    bool m_hasNextTapDelay = false;
    float m_delayTapTime = 0.f;
    ResizeableImage m_tapArea;
    // A match puts the cycle back to its start, as if never tapped: a stamp chosen again after another was
    // chosen chooses, it does not put itself away.
    std::vector<BaseReceiverEv> m_resetEvs;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_tapData", m_tapData);
        f("m_startIdx", m_startIdx);
        f("m_isPuzzleable", m_isPuzzleable);
        f("m_puzzleableIdx", m_puzzleableIdx);
        f("m_hasNextTapDelay", m_hasNextTapDelay);
        f("m_delayTapTime", m_delayTapTime);
        f("m_tapArea", m_tapArea);
        f("m_resetEvs", m_resetEvs);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    void OnLoaded() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    // Runs the tap block down.
    void UpdateComponent(float dt) override;
    // Only while the pause after a tap runs.
    bool HasFrameWork() const override { return m_tapDelayTimer.has_value(); }
    // A puzzle-able tap component is solved while its cycle stands at the puzzle index.
    bool HasSolved() const override;

    // Gesture callback: advances the cycle and sends the entry reached.
    void OnTap(platform::Vec2 pos);
    // Active and no tap block running.
    bool IsTappable() const;
    // The entry sent last (the cycle's position).
    int32_t Index() const { return m_idx; }

private:
    int32_t m_idx = 0;
    Audio::SfxManager* m_sfxManager = nullptr;
    std::optional<Chrono::Timer> m_tapDelayTimer;
};

class KvoPressable : public KvoGestureComponent {
public:
    KvoPressable();
    ~KvoPressable() override;

    float m_duration = 0.f;
    bool m_hasStartPressEv = false;
    BaseSenderEv m_startPressEv;
    bool m_hasHoldEv = false;
    BaseSenderEv m_holdEv;
    bool m_hasReleaseEv = false;
    BaseSenderEv m_releaseEv;
    ResizeableImage m_tapArea;
    // The held time is summed over several presses; the hold event is sent a single time.
    bool m_isAdditive = false;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_duration", m_duration);
        f("m_hasStartPressEv", m_hasStartPressEv);
        f("m_startPressEv", m_startPressEv);
        f("m_hasHoldEv", m_hasHoldEv);
        f("m_holdEv", m_holdEv);
        f("m_hasReleaseEv", m_hasReleaseEv);
        f("m_releaseEv", m_releaseEv);
        f("m_tapArea", m_tapArea);
        f("m_isAdditive", m_isAdditive);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;

    // Gesture callbacks: pointer down, every frame while held, pointer up.
    void OnStartPress();
    void OnPress(float dt);
    void OnReleasePress(float totalPressTime);

    // The hold timer, or none once an additive hold has fired.
    const std::optional<Chrono::Timer>& HoldTimer() const { return m_timer; }

private:
    std::optional<Chrono::Timer> m_timer;
};

}  // namespace Mirovan::Kivo
