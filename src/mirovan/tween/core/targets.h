// The four tween targets: an image (position, rotation, scale, alpha, tint), a rectangle transform
// (position, rotation, scale), a fade group (alpha and its pointer flags) and a text label (a number,
// tint, alpha). Each finds its component on the node when it is made and keeps a weak handle of the
// node; the node and the component belong to the scene.
#pragma once

#include <string>

#include "mirovan/tween/core/tween_target.h"
#include "platform/scene/scene_node.h"

namespace platform {
class ImageView;
class FadeGroup;
class TextLabel;
}  // namespace platform

namespace Mirovan::Tween {

// Holds the node's handle; the component pointer is valid while the handle reads as the node.
class TargetBase {
public:
    explicit TargetBase(platform::SceneNode* node) : m_node(node ? node->Handle() : platform::NodeHandle()) {}
    platform::SceneNode* TargetNode() const { return m_node.Get(); }

protected:
    platform::NodeHandle m_node;
};

// Moves, turns and scales the target's node: the part the image and the rectangle targets share. Each
// writes only while the target is alive.
class TransformTarget : public TargetBase,
                        public ITweenTarget<TweenMoveData>,
                        public ITweenTarget<TweenRotationData>,
                        public ITweenTarget<TweenScaleData> {
public:
    using TargetBase::TargetBase;
    bool IsTargetAlive() const override = 0;

    TweenMoveData& GetTargetData(TweenMoveData& data) override;
    void SetTargetData(TweenMoveData& data) override;
    TweenRotationData& GetTargetData(TweenRotationData& data) override;
    void SetTargetData(TweenRotationData& data) override;
    TweenScaleData& GetTargetData(TweenScaleData& data) override;
    void SetTargetData(TweenScaleData& data) override;
};

class TargetImage final : public TransformTarget,
                          public ITweenTarget<TweenFadeData>,
                          public ITweenTarget<TweenColorData> {
public:
    explicit TargetImage(platform::SceneNode* node);
    bool HasComponent() const { return m_image != nullptr; }
    bool IsTargetAlive() const override { return m_image && m_node; }

    using TransformTarget::GetTargetData;
    using TransformTarget::SetTargetData;
    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(TweenFadeData& data) override;
    TweenColorData& GetTargetData(TweenColorData& data) override;
    void SetTargetData(TweenColorData& data) override;

private:
    platform::ImageView* m_image = nullptr;
};

class TargetNodeRect final : public TransformTarget {
public:
    explicit TargetNodeRect(platform::SceneNode* node);
    bool HasComponent() const { return m_nodeRect != nullptr; }
    bool IsTargetAlive() const override { return m_nodeRect && m_node; }

private:
    platform::NodeRect* m_nodeRect = nullptr;
};

// Attaches a FadeGroup to a node that has none: the one target that repairs its node.
class TargetFadeGroup final : public TargetBase, public ITweenTarget<TweenFadeData> {
public:
    explicit TargetFadeGroup(platform::SceneNode* node);
    bool HasComponent() const { return m_fadeGroup != nullptr; }
    bool IsTargetAlive() const override { return m_fadeGroup && m_node; }

    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    // The group can be touched only once it is fully opaque.
    void SetTargetData(TweenFadeData& data) override;

private:
    platform::FadeGroup* m_fadeGroup = nullptr;
};

class TargetText final : public TargetBase,
                         public ITweenTarget<TweenNumberData>,
                         public ITweenTarget<TweenColorData>,
                         public ITweenTarget<TweenFadeData> {
public:
    explicit TargetText(platform::SceneNode* node);
    bool HasComponent() const { return m_text != nullptr; }
    bool IsTargetAlive() const override { return m_text && m_node; }

    // Nothing is read: a number tween always counts from its own start.
    TweenNumberData& GetTargetData(TweenNumberData& data) override { return data; }
    // The label shows the number rounded to a whole number.
    void SetTargetData(TweenNumberData& data) override;
    TweenColorData& GetTargetData(TweenColorData& data) override;
    void SetTargetData(TweenColorData& data) override;
    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(TweenFadeData& data) override;

private:
    platform::TextLabel* m_text = nullptr;
};

// The label text of a number: rounded to the nearest whole number (halves away from zero), no
// separators, and never "-0".
void FormatWholeNumber(float value, std::string& out);

}  // namespace Mirovan::Tween
