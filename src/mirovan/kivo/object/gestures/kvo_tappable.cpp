/*
 * Turns finger gestures on an object into events for other components. InitComponent sets the
 * start state and hooks the gesture callbacks; OnLoaded then lays the saved position over it, so
 * it has to run second. After that the tap position moves in OnTap and OnReceiveEvent, which both
 * write it to the save record at once. The press half saves no hold time and works from one timer
 * that its callbacks share.
 */
#include "mirovan/kivo/object/gestures/kvo_tappable.h"

#include <string>

#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/core/object_sounds.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

// --- KvoTappable ---

KvoTappable::KvoTappable() = default;
KvoTappable::~KvoTappable() = default;

void KvoTappable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    m_tapArea.Resize();
    const int32_t count = static_cast<int32_t>(m_tapData.size());
    if (count == 0)
        platform::Log::Error("tappable " + SceneNodeExt::PathOf(*this) +
                             ": m_tapData is empty, taps send nothing");
    // The position before the first tap, not the first entry sent: with 3 entries, 0 makes the
    // first tap send entry 1, and -1 makes it send entry 0. Only the upper end is clamped, so 5
    // becomes 2.
    m_idx = m_startIdx;
    if (count > 0 && m_idx >= count) m_idx = count - 1;
    m_tapDelayTimer.reset();
    if (KvoObject* owner = GestureOwner("tappable", "tapped")) {
        UI::CGestureHandler* gestures = SubscribeGestures(*owner);
        gestures->SetTappable();
        gestures->OnTapListeners.Add(this, [this](platform::Vec2 pos) { OnTap(pos); });
    }
    m_sfxManager = ObjectSounds::Find(sceneStarter);
}

void KvoTappable::OnLoaded() {
    KvoComponentActive::OnLoaded();
    if (HasNoObject("loaded")) return;
    int saved = 0;
    // With no saved value the start index from InitComponent stands.
    if (!Owner()->ObjectData().TryGetInt(SaveKeys::ForComponent(SaveKeys::TappableIndex, ComponentId()),
                                         saved))
        return;
    // A save from before the cycle was shortened must not point past its end.
    if (saved < 0 || saved >= static_cast<int>(m_tapData.size())) {
        platform::Log::Warning("tappable " + SceneNodeExt::PathOf(*this) + ": saved tap index " +
                               std::to_string(saved) + " is outside its " + std::to_string(m_tapData.size()) +
                               " entries, ignored");
        return;
    }
    m_idx = saved;
}

// The base class sees the event first, and a matching reset makes the result true whatever the
// base answered. A reset sends no tap entry and leaves a running tap delay alone.
bool KvoTappable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    const bool activation = KvoComponentActive::OnReceiveEvent(ev, scope);
    for (const BaseReceiverEv& receiver : m_resetEvs) {
        if (!receiver.Matches(ev, scope, false)) continue;
        const int32_t count = static_cast<int32_t>(m_tapData.size());
        m_idx = count > 0 && m_startIdx >= count ? count - 1 : m_startIdx;
        if (Owner())
            Owner()->ObjectData().InsertPair(
                KVData(SaveKeys::ForComponent(SaveKeys::TappableIndex, ComponentId()), m_idx));
        return true;
    }
    return activation;
}

void KvoTappable::UpdateComponent(float dt) {
    if (m_tapDelayTimer && !m_tapDelayTimer->UpdateTimer(dt)) m_tapDelayTimer.reset();
}

// Compares positions only, so a cycle that starts at m_puzzleableIdx counts as solved before any
// tap.
bool KvoTappable::HasSolved() const {
    return m_isPuzzleable && m_idx == m_puzzleableIdx;
}

bool KvoTappable::IsTappable() const {
    return IsActive() && !m_tapDelayTimer;
}

void KvoTappable::OnTap(platform::Vec2) {
    if (!IsTappable() || m_tapData.empty()) return;
    // With 3 entries the position runs 0, 1, 2, 0. A start index below -1 also lands on 0, so the
    // lookup never gets a negative index.
    const int32_t next = m_idx + 1;
    m_idx = next >= 0 && next < static_cast<int32_t>(m_tapData.size()) ? next : 0;
    // Copied: a receiver may reconfigure this component while the entry is being delivered.
    const TapSenderEv entry = m_tapData[static_cast<size_t>(m_idx)];
    if (m_hasNextTapDelay) {
        m_tapDelayTimer.emplace(m_delayTapTime);
        // The delay runs down only in UpdateComponent; without frames it would not end and
        // IsTappable would stay false.
        if (Owner()) Owner()->WakeFrames();
    }
    // Stored before the event goes out: a receiver that leaves the scene saves the record at once.
    if (Owner())
        Owner()->ObjectData().InsertPair(
            KVData(SaveKeys::ForComponent(SaveKeys::TappableIndex, ComponentId()), m_idx));
    ObjectSounds::Play(m_sfxManager, entry.m_sfxs);
    if (m_gameController) m_gameController->NotePlayChanged();
    // Sent last, so that a reset set off by this event is not overwritten by the tap.
    BroadcastEvent(entry);
}

// --- KvoPressable ---

KvoPressable::KvoPressable() = default;
KvoPressable::~KvoPressable() = default;

void KvoPressable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    m_tapArea.Resize();
    if (KvoObject* owner = GestureOwner("pressable", "pressed")) {
        UI::CGestureHandler* gestures = SubscribeGestures(*owner);
        gestures->SetPressable();
        gestures->OnStartPressListeners.Add(this, [this] { OnStartPress(); });
        gestures->OnPressingListeners.Add(this, [this](float dt) { OnPress(dt); });
        gestures->OnEndPressListeners.Add(this, [this](float total) { OnReleasePress(total); });
    }
    m_timer.emplace(m_duration);
}

void KvoPressable::OnStartPress() {
    if (IsActive() && m_hasStartPressEv) BroadcastEvent(m_startPressEv);
}

// Time counts while the component is inactive too; only the event is held back. With m_duration at
// 2, presses of 1.5 and 0.5 seconds together reach an additive hold, but not a repeating one.
void KvoPressable::OnPress(float dt) {
    if (!m_timer) return;
    if (m_timer->UpdateTimer(dt)) return;
    // Additive: the hold has been reached once for good. Otherwise it repeats every m_duration seconds.
    if (m_isAdditive)
        m_timer.reset();
    else
        m_timer->Reset();
    if (IsActive() && m_hasHoldEv) BroadcastEvent(m_holdEv);
}

void KvoPressable::OnReleasePress(float) {
    // An additive timer keeps what was held so far, so short presses add up.
    if (!m_isAdditive && m_timer) m_timer->Reset();
    // Goes out even if the hold was never reached.
    if (IsActive() && m_hasReleaseEv) BroadcastEvent(m_releaseEv);
}

}  // namespace Mirovan::Kivo
