// The six value tween behaviours: scene components that describe a tween (id, target type, steps, loop)
// and make it when a chainer or a screen sets them up. They never advance by themselves; whoever pooled
// them does, once per frame. Each behaviour owns the tween it made; the node it animates (its own, or the
// configured other target) belongs to the scene.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mirovan/tween/core/itween.h"
#include "mirovan/tween/core/tween_common_data.h"
#include "mirovan/tween/core/tweens.h"
#include "platform/scene/component.h"

namespace Mirovan::Tween {

namespace detail {
// The node a behaviour animates; logs and answers none when its other target has been destroyed.
platform::SceneNode* BehaviourTarget(TweenCommonData& data, platform::SceneNode* own, const char* behaviour);
// Warns about a behaviour configured without steps (it will play nothing).
void WarnIfNoSteps(size_t steps, const TweenCommonData& data, platform::SceneNode* own,
                   const char* behaviour);
}  // namespace detail

template <class TTween>
class TweenValueBehaviour : public platform::Component, public ITween {
public:
    TweenCommonData m_tweenData;
    TargetType m_type = TargetType::Image;
    LoopData m_loopData;

    const std::string& TweenId() const override { return m_tweenData.m_id; }
    bool IsPlaying() const override { return m_tween && m_tween->IsPlaying(); }
    // Before Setup there is no tween, and these do nothing.
    void Play() override {
        if (m_tween) m_tween->Play();
    }
    void Stop() override {
        if (m_tween) m_tween->Stop();
    }
    void FastForward() override {
        if (m_tween) m_tween->FastForward();
    }
    // Final: a batch that holds the tween's step relies on this adding nothing to the tween's update.
    bool UpdateTween(float dt) final { return m_tween && m_tween->UpdateTween(dt); }
    bool JoinBatch(TweenBatch& batch, uint32_t slot) final {
        return m_tween && m_tween->JoinBatch(batch, slot);
    }

    TTween* GetTween() { return m_tween ? &*m_tween : nullptr; }
    const TTween* GetTween() const { return m_tween ? &*m_tween : nullptr; }

protected:
    // Held inside the behaviour: the per-frame update reads it without another heap block.
    std::optional<TTween> m_tween;
};

class TweenMove : public TweenValueBehaviour<CTweenMove> {
public:
    std::vector<MoveData> m_moveData;

    template <class V>
    void Fields(V& f) {
        f("m_tweenData", m_tweenData);
        f("m_type", m_type);
        f("m_moveData", m_moveData);
        f("m_loopData", m_loopData);
    }
    // Makes a new tween, dropping the previous one.
    void Setup() override;
};

class TweenRotation : public TweenValueBehaviour<CTweenRotation> {
public:
    std::vector<RotationData> m_rotationData;

    template <class V>
    void Fields(V& f) {
        f("m_tweenData", m_tweenData);
        f("m_type", m_type);
        f("m_rotationData", m_rotationData);
        f("m_loopData", m_loopData);
    }
    void Setup() override;
};

class TweenScale : public TweenValueBehaviour<CTweenScale> {
public:
    std::vector<ScaleData> m_scaleData;

    template <class V>
    void Fields(V& f) {
        f("m_tweenData", m_tweenData);
        f("m_type", m_type);
        f("m_scaleData", m_scaleData);
        f("m_loopData", m_loopData);
    }
    void Setup() override;
};

class TweenFade : public TweenValueBehaviour<CTweenFade> {
public:
    std::vector<FadeData> m_fadeData;
    bool m_shouldFlipOnStart = false;

    template <class V>
    void Fields(V& f) {
        f("m_tweenData", m_tweenData);
        f("m_type", m_type);
        f("m_fadeData", m_fadeData);
        f("m_shouldFlipOnStart", m_shouldFlipOnStart);
        f("m_loopData", m_loopData);
    }
    void Setup() override;
};

class TweenColor : public TweenValueBehaviour<CTweenColor> {
public:
    std::vector<ColorData> m_colorData;

    template <class V>
    void Fields(V& f) {
        f("m_tweenData", m_tweenData);
        f("m_type", m_type);
        f("m_colorData", m_colorData);
        f("m_loopData", m_loopData);
    }
    void Setup() override;
};

class TweenNumber : public TweenValueBehaviour<CTweenNumber> {
public:
    NumberData m_numData;

    // Only a text label can show a number.
    TweenNumber() { m_type = TargetType::Text; }

    template <class V>
    void Fields(V& f) {
        f("m_tweenData", m_tweenData);
        f("m_type", m_type);
        f("m_numData", m_numData);
        f("m_loopData", m_loopData);
    }
    void Setup() override;
};

}  // namespace Mirovan::Tween
