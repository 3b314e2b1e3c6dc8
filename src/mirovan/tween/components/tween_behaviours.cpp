/*
 * Turns the settings held by each behaviour into a tween that is ready to play. Each Setup
 * resolves the node to animate and builds the tween inside the behaviour; those with a step list
 * first warn when it is empty. A missing node or an empty list does not end the set-up: the tween
 * is still made, but playing it starts nothing.
 */
#include "mirovan/tween/components/tween_behaviours.h"

#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Tween {

namespace detail {

// Without an own node the null goes back unlogged, because the message needs that node's path.
platform::SceneNode* BehaviourTarget(TweenCommonData& data, platform::SceneNode* own, const char* behaviour) {
    platform::SceneNode* node = data.GetTweenObject(own);
    if (!node && own)
        platform::Log::Error(std::string(behaviour) + " \"" + data.m_id + "\" on node " + own->Path() +
                             ": its other target (" + data.m_otherTarget.path + ") has been destroyed");
    return node;
}

// Takes a count, not the list, so behaviours with different step types can share it.
void WarnIfNoSteps(size_t steps, const TweenCommonData& data, platform::SceneNode* own,
                   const char* behaviour) {
    if (steps > 0) return;
    platform::Log::Warning(std::string(behaviour) + " \"" + data.m_id + "\" on node " +
                           (own ? own->Path() : "?") + " has no steps; it will play nothing");
}

}  // namespace detail

void TweenMove::Setup() {
    detail::WarnIfNoSteps(m_moveData.size(), m_tweenData, Node(), "TweenMove");
    // Built in place because a tween can be neither copied nor moved. The previous tween is
    // destroyed first, which also takes it out of a batch holding its step.
    m_tween.emplace(m_tweenData.m_id, m_type, detail::BehaviourTarget(m_tweenData, Node(), "TweenMove"),
                    m_moveData, m_loopData);
}

void TweenRotation::Setup() {
    detail::WarnIfNoSteps(m_rotationData.size(), m_tweenData, Node(), "TweenRotation");
    m_tween.emplace(m_tweenData.m_id, m_type, detail::BehaviourTarget(m_tweenData, Node(), "TweenRotation"),
                    m_rotationData, m_loopData);
}

void TweenScale::Setup() {
    detail::WarnIfNoSteps(m_scaleData.size(), m_tweenData, Node(), "TweenScale");
    m_tween.emplace(m_tweenData.m_id, m_type, detail::BehaviourTarget(m_tweenData, Node(), "TweenScale"),
                    m_scaleData, m_loopData);
}

void TweenFade::Setup() {
    detail::WarnIfNoSteps(m_fadeData.size(), m_tweenData, Node(), "TweenFade");
    m_tween.emplace(m_tweenData.m_id, m_type, detail::BehaviourTarget(m_tweenData, Node(), "TweenFade"),
                    m_fadeData, m_loopData, m_shouldFlipOnStart);
}

void TweenColor::Setup() {
    detail::WarnIfNoSteps(m_colorData.size(), m_tweenData, Node(), "TweenColor");
    m_tween.emplace(m_tweenData.m_id, m_type, detail::BehaviourTarget(m_tweenData, Node(), "TweenColor"),
                    m_colorData, m_loopData);
}

// No check for steps: the behaviour holds a single NumberData, not a list.
void TweenNumber::Setup() {
    m_tween.emplace(m_tweenData.m_id, m_type, detail::BehaviourTarget(m_tweenData, Node(), "TweenNumber"),
                    m_numData, m_loopData);
}

}  // namespace Mirovan::Tween
