// A sprite animation behaviour: shows its clips one after another on an image, each for its own time,
// optionally fitting the image to a size and moving it per frame. It is its own tween target; the tween
// it makes is its own, the image (on its node or the configured other target) belongs to the scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mirovan/tween/core/ctween.h"
#include "mirovan/tween/core/itween.h"
#include "mirovan/tween/core/tween_common_data.h"
#include "platform/scene/component.h"

namespace platform {
class ImageView;
}

namespace Mirovan::Tween {

class TweenSpriteAnim : public platform::Component, public ITween, public ITweenTarget<TweenAnimData> {
public:
    TweenCommonData m_tweenData;
    std::vector<SpriteAnimData> m_clips;
    // An anchored position per frame; may be shorter than the clips, or empty.
    std::vector<platform::Vec2> m_clipPositions;
    LoopData m_loopData;

    template <class V>
    void Fields(V& f) {
        f("m_tweenData", m_tweenData);
        f("m_clips", m_clips);
        f("m_clipPositions", m_clipPositions);
        f("m_loopData", m_loopData);
    }

    const std::string& TweenId() const override { return m_tweenData.m_id; }
    bool IsPlaying() const override { return m_tween && m_tween->IsPlaying(); }
    // Finds the image and makes a new tween with this behaviour as its target.
    void Setup() override;
    // One step per clip, from 0 to 1 over the clip's time, played with the loop rule.
    void Play() override;
    void Stop() override;
    void FastForward() override;
    bool UpdateTween(float dt) override { return m_tween && m_tween->UpdateTween(dt); }
    void Replay();

    // Nothing is read from the node.
    TweenAnimData& GetTargetData(TweenAnimData& data) override;
    // Shows the clip of the current step.
    void SetTargetData(TweenAnimData& data) override;
    bool IsTargetAlive() const override { return m_image && m_imageNode; }
    platform::SceneNode* WrittenNode() const override { return m_imageNode.Get(); }

    platform::ImageView* Image() const { return IsTargetAlive() ? m_image : nullptr; }

private:
    std::unique_ptr<CTween<TweenAnimData>> m_tween;
    platform::ImageView* m_image = nullptr;
    platform::NodeHandle m_imageNode;
};

}  // namespace Mirovan::Tween
