/*
 * Plays a list of sprites by using the tween only as a clock. Setup finds the image and makes a
 * tween that writes back to this behaviour; Play gives it one step per clip, and each update then
 * calls SetTargetData, which shows the clip of the current step. Setup must come first, since the
 * other calls do nothing without a tween.
 */
#include "mirovan/tween/components/tween_sprite_anim.h"

#include "mirovan/helpers/image_extensions.h"
#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/tween/components/tween_behaviours.h"
#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Tween {

void TweenSpriteAnim::Setup() {
    platform::SceneNode* node = detail::BehaviourTarget(m_tweenData, Node(), "TweenSpriteAnim");
    m_image = node ? node->GetComponent<platform::ImageView>() : nullptr;
    // The handle is taken only along with an image, so IsTargetAlive can test both before the raw
    // image pointer is used.
    m_imageNode = m_image ? node->Handle() : platform::NodeHandle();
    if (node && !m_image)
        platform::Log::Error("TweenSpriteAnim \"" + m_tweenData.m_id + "\" on node " + Node()->Path() +
                             ": node " + node->Path() + " has no ImageView; it will not play");
    detail::WarnIfNoSteps(m_clips.size(), m_tweenData, Node(), "TweenSpriteAnim");
    m_tween = std::make_unique<CTween<TweenAnimData>>(this, m_tweenData.m_id);
}

void TweenSpriteAnim::Play() {
    if (!m_tween) return;
    std::vector<TweenLerpData> steps;
    steps.reserve(m_clips.size());
    // The value running from 0 to 1 is never shown; only the step's length and index matter.
    // Durations are read here, so changing one takes effect at the next Play.
    for (const SpriteAnimData& clip : m_clips) steps.emplace_back(0.f, 1.f, clip.m_duration, 0.f);
    m_tween->Play(std::move(steps), m_loopData);
}

void TweenSpriteAnim::Stop() {
    if (m_tween) m_tween->Stop();
}

void TweenSpriteAnim::FastForward() {
    if (m_tween) m_tween->FastForward();
}

void TweenSpriteAnim::Replay() {
    Stop();
    Play();
}

TweenAnimData& TweenSpriteAnim::GetTargetData(TweenAnimData& data) {
    data.TargetData = {0.f};
    return data;
}

void TweenSpriteAnim::SetTargetData(TweenAnimData& data) {
    if (!IsTargetAlive() || data.CurIdx < 0 || static_cast<size_t>(data.CurIdx) >= m_clips.size()) return;
    const auto idx = static_cast<size_t>(data.CurIdx);
    const SpriteAnimData& clip = m_clips[idx];
    m_image->sprite = clip.m_sprite;
    if (clip.m_maxSize > 0.f) ImageExtensions::SetMaxSize(m_image, clip.m_maxSize);
    // With three clips and two positions, index 2 fails this test and the image stays where clip 1
    // put it.
    if (idx < m_clipPositions.size()) NodeRectExtensions::SetPos(m_image->Node(), m_clipPositions[idx]);
}

}  // namespace Mirovan::Tween
