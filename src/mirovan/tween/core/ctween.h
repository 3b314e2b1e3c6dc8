// CTween<T> couples a lerper with a target: it reads the node's value when asked, plays a list of steps
// and writes the current values to the node on every update. CTweenBase<T> is the ITween on top of it
// with an id, a loop rule and a completion callback; the concrete tweens derive from it. A tween owns
// the target that its factory made (held inside the tween); the node belongs to the scene.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/tween/core/itween.h"
#include "mirovan/tween/core/tween_batch.h"
#include "mirovan/tween/core/tween_lerp.h"
#include "mirovan/tween/core/tween_target_factory.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Tween {

namespace detail {
// Logs why no target could be made for a tween (no node, an unsupported kind, a missing component).
void LogRejectedTarget(const std::string& id, platform::SceneNode* node, const char* kind,
                       TargetType targetType, bool kindSupported);
// The rest of the scene the node is in when an endless loop starting on it now is ambient (no finger
// can have started it), else none.
const platform::AmbientRest* AmbientRestOf(const platform::SceneNode* node);
}  // namespace detail

template <class T>
class alignas(64) CTween final : public ITweenBatchMember {
public:
    // The target comes from a factory; an unsupported combination or a missing component is logged and
    // leaves the tween without a target, so it never plays.
    CTween(TargetType targetType, platform::SceneNode* node, std::string id) : m_id(std::move(id)) {
        m_target = TweenTargetFactory<T>::Emplace(targetType, node, m_ownedTarget);
        if (!m_target) {
            detail::LogRejectedTarget(m_id, node, TweenKindName<T>(), targetType,
                                      TweenTargetFactory<T>::Supports(targetType));
            return;
        }
        // A factory target's component lives as long as its node, so the node's handle tells whether the
        // target is alive without asking it on every frame.
        m_node = node->Handle();
        m_ownsTarget = true;
        // The common case writes the rectangle's position straight from the update, not through the target.
        if constexpr (std::is_same_v<T, TweenMoveData>) {
            m_writesRectPosition = targetType == TargetType::NodeRect;
            if (m_writesRectPosition) m_rect = &node->Rect();
        }
    }
    // The target is not owned: it must outlive the tween.
    CTween(ITweenTarget<T>* target, std::string id) : m_target(target), m_id(std::move(id)) {}
    // These start playing at once.
    CTween(ITweenTarget<T>* target, std::vector<TweenLerpData> steps, LoopData loop) : m_target(target) {
        Play(std::move(steps), loop);
    }
    CTween(ITweenTarget<T>* target, std::vector<TweenLerpData> steps)
        : CTween(target, std::move(steps), LoopData()) {}
    CTween(ITweenTarget<T>* target, TweenLerpData step) : m_target(target) {
        Play(std::move(step), LoopData());
    }

    // The lerper and the target pointer refer into this object: a tween stays where it was made.
    CTween(const CTween&) = delete;
    CTween& operator=(const CTween&) = delete;
    ~CTween() { LeaveBatchIfHeld(); }

    const std::string& Id() const { return m_id; }
    bool HasTarget() const { return m_target != nullptr; }

    // The node's current value (read through the target into the value holder).
    const TweenValues& Values() {
        if (m_target) m_target->GetTargetData(m_values);
        return m_values.TargetData;
    }
    // Stores the values and writes them to the node at once.
    void SetValues(const TweenValues& values) {
        m_values.TargetData = values;
        SetValues();
    }
    // Writes the held values to the node.
    void SetValues() {
        if (m_target) m_target->SetTargetData(m_values);
    }
    const T& ValueHolder() const { return m_values; }

    // Running (also while paused).
    bool IsPlaying() const { return m_isPlaying; }
    // An endless loop waiting at the end of a cycle while its scene rests (still playing).
    bool IsResting() { return m_isPlaying && m_lerper->IsHeld(); }

    // Nothing is written to the node until the next update. Without a target or steps nothing plays.
    void Play(std::vector<TweenLerpData> steps, LoopData loop) {
        LeaveBatchIfHeld();
        EndLerper();
        if (!m_target || !IsTargetAlive() || steps.empty()) return;
        m_lerper.emplace(m_values, std::move(steps), loop);
        if (loop.m_loopCount < 0)
            m_lerper->RestAtCycleEnds(
                detail::AmbientRestOf(m_ownsTarget ? m_node.Get() : m_target->WrittenNode()));
        m_isPlaying = true;
    }
    void Play(TweenLerpData step, LoopData loop) {
        std::vector<TweenLerpData> steps;
        steps.push_back(std::move(step));
        Play(std::move(steps), loop);
    }
    void Pause() {
        LeaveBatchIfHeld();
        m_isPaused = true;
    }
    void Resume() { m_isPaused = false; }
    // The node keeps its current value.
    void Stop() {
        LeaveBatchIfHeld();
        EndLerper();
    }
    void FastForward() {
        LeaveBatchIfHeld();
        if (!m_isPlaying) return;
        m_lerper->FastForward();
        if (IsTargetAlive()) SetValues();
        EndLerper();
    }

    bool UpdateTween(float dt) {
        // Nearly every frame of a running tween only interpolates its current step: that frame goes
        // straight through here, and every other one (in a batch, paused, a step's delay or end, a gone
        // node) takes the whole rule.
        if (!m_batch && !m_isPaused && m_isPlaying && IsTargetAlive()) [[likely]] {
            TweenLerpData* step = m_lerper->Current();
            if (step && step->Advance(dt)) [[likely]] {
                m_values.TargetData = step->Values();
                WriteValues();
                return true;
            }
        }
        return Step(dt);
    }

    // Joins the slot while the step only interpolates a rectangle's position; see TweenBatch.
    bool JoinBatch(TweenBatch& batch, uint32_t slot) {
        if constexpr (std::is_same_v<T, TweenMoveData>) {
            if (!m_isPlaying || m_isPaused || !m_writesRectPosition || m_batch || !m_node) return false;
            const TweenLerpData* step = m_lerper->Current();
            if (!step || !step->IsInterpolating() || !(step->Length() > 0.f) || step->m_start.size() < 2)
                return false;
            batch.Offer(this, TweenBatch::Move{step->m_start[0], step->m_start[1], step->m_end[0],
                                               step->m_end[1], step->Elapsed(), step->Length(),
                                               static_cast<int32_t>(step->m_tweenData.m_easeType), m_rect});
            m_batch = &batch;
            m_batchSlot = slot;
            m_watched = m_node.Get();
            m_watched->Watch(this);
            return true;
        } else {
            (void)batch;
            (void)slot;
            return false;
        }
    }
    bool IsInBatch() const { return m_batch != nullptr; }

    void LeaveBatch(float elapsed, bool advanced) override {
        m_batch = nullptr;
        if (m_watched) m_watched->Unwatch(this);
        m_watched = nullptr;
        TweenLerpData* step = m_lerper ? m_lerper->Current() : nullptr;
        if (!step) return;
        step->SetElapsed(elapsed);
        // The values the batch wrote last, as the step itself would hold them.
        if (advanced) {
            step->Lerp(elapsed / step->Length());
            m_values.TargetData = step->Values();
        }
    }
    void NodeGone(platform::SceneNode*) override { LeaveBatchIfHeld(); }

private:
    // One frame by the whole rule.
    [[gnu::noinline]] bool Step(float dt) {
        // Updated by someone else than the batch's slot (a second player, its owner by hand): the step
        // takes its time back first.
        LeaveBatchIfHeld();
        // Paused comes first: a paused tween answers true and changes nothing, with steps or without (it
        // is not playing then, but whoever holds it keeps it for when it resumes).
        if (m_isPaused) return true;
        if (!m_isPlaying) return false;
        // A tween whose node has gone stops instead of writing to it. An owned target is checked through
        // the one handle held here.
        if (m_ownsTarget ? !m_node : !m_target->IsTargetAlive()) {
            EndLerper();
            return false;
        }
        const bool running = m_lerper->Lerping(dt);
        if (!running) m_lerper->SetDone();
        WriteValues();
        if (!running) EndLerper();
        return running;
    }

    // Writes the held values to the node: a rectangle's position straight, anything else through the target.
    void WriteValues() {
        if (m_writesRectPosition) {
            NodeRectExtensions::SetPos(*m_rect, m_values.TargetData.Span());
        } else {
            SetValues();
        }
    }
    void LeaveBatchIfHeld() {
        if (m_batch) m_batch->Release(m_batchSlot);
    }
    bool IsTargetAlive() const {
        return m_ownsTarget ? static_cast<bool>(m_node) : m_target->IsTargetAlive();
    }
    void EndLerper() {
        m_isPlaying = false;
        m_lerper.reset();
    }

    // The per-frame fields first, together: the flags, the node's handle, the target, the current values
    // and the lerper with its first step. What only set-up and messages read comes after.
    bool m_isPlaying = false;  // m_lerper holds a lerper; read here rather than past the lerper's end
    bool m_isPaused = false;
    bool m_ownsTarget = false;
    bool m_writesRectPosition = false;
    // The batch holding the running step's time, if any (then nothing here advances it).
    TweenBatch* m_batch = nullptr;
    // The node's rectangle when m_writesRectPosition; used only while m_node reads as the node.
    platform::NodeRect* m_rect = nullptr;
    platform::NodeHandle m_node;
    T m_values;
    std::optional<TweenLerper> m_lerper;
    ITweenTarget<T>* m_target = nullptr;
    uint32_t m_batchSlot = TweenBatch::kNoSlot;
    platform::SceneNode* m_watched = nullptr;
    std::string m_id;
    typename TweenTargetFactory<T>::Storage m_ownedTarget;
};

template <class T>
class CTweenBase : public ITween {
public:
    CTweenBase(std::string id, TargetType targetType, platform::SceneNode* node)
        : m_tween(targetType, node, std::move(id)) {}
    CTweenBase(std::string id, TargetType targetType, platform::SceneNode* node, LoopData loop)
        : m_tween(targetType, node, std::move(id)), m_loop(loop) {}

    const std::string& TweenId() const override { return m_tween.Id(); }
    bool IsPlaying() const override { return m_tween.IsPlaying(); }
    void Setup() override {}
    // The update below adds nothing to the tween's own on a frame that goes on running.
    bool JoinBatch(TweenBatch& batch, uint32_t slot) final { return m_tween.JoinBatch(batch, slot); }
    void Stop() override { m_tween.Stop(); }
    void FastForward() override { m_tween.FastForward(); }
    // The callback fires when the tween ends and once more for each call made after that; an owner with
    // a callback stops calling once it has seen false.
    // Final: a call on a concrete tween needs no dispatch.
    bool UpdateTween(float dt) final {
        if (m_tween.UpdateTween(dt)) return true;
        if (m_callback) {
            // The callback may drop this tween: keep it alive through the call and touch nothing after.
            const std::shared_ptr<const OnCompleteCallback> callback = m_callback;
            (*callback)();
        }
        return false;
    }
    // Builds the steps from the node's current value and plays them.
    void Play() override {}

    CTweenBase& SetLoop(LoopData loop) {
        m_loop = loop;
        return *this;
    }
    CTweenBase& SetLoop(int32_t count, Loop loop) { return SetLoop(LoopData(count, loop)); }
    CTweenBase& SetCompleteCallback(OnCompleteCallback callback) {
        m_callback = callback ? std::make_shared<const OnCompleteCallback>(std::move(callback)) : nullptr;
        return *this;
    }
    // Plays and answers the tween.
    CTweenBase& Start() {
        Play();
        return *this;
    }

    CTween<T>& GetTween() { return m_tween; }
    const CTween<T>& GetTween() const { return m_tween; }

protected:
    CTween<T> m_tween;
    LoopData m_loop;
    std::shared_ptr<const OnCompleteCallback> m_callback;
};

}  // namespace Mirovan::Tween
