/*
 * Carries values between scene nodes and the tween data records. A getter copies the node's
 * present value into the record's TargetData and returns that same record; a setter writes
 * TargetData back to the node or its component. Constructors look the component up once, and later
 * calls reuse that pointer after IsTargetAlive has passed. When the target is gone, a getter
 * leaves the record as it was and a setter does nothing, so the returned record alone does not
 * show whether a value was read.
 */
#include "mirovan/tween/core/targets.h"

#include <cmath>
#include <cstdio>

#include "mirovan/helpers/image_extensions.h"
#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/helpers/text_ext.h"
#include "platform/scene/display.h"

namespace Mirovan::Tween {

using platform::SceneNode;

namespace {

// The six helpers here use the node unchecked, so callers test IsTargetAlive first.
TweenValues PosOf(SceneNode* node) {
    return TweenValues::Of(NodeRectExtensions::Pos(node));
}
TweenValues ScaleOf(SceneNode* node) {
    return TweenValues::Of(NodeRectExtensions::Scale(node));
}
TweenValues RotationOf(SceneNode* node) {
    return {NodeRectExtensions::Rotation(node)};
}

void WritePos(SceneNode* node, const TweenValues& v) {
    NodeRectExtensions::SetPos(node->Rect(), v.Span());
}
void WriteScale(SceneNode* node, const TweenValues& v) {
    // A list with fewer than two values leaves the scale as it is.
    if (v.size() >= 2) NodeRectExtensions::SetScale(node, v.Span());
}
void WriteRotation(SceneNode* node, const TweenValues& v) {
    if (!v.empty()) NodeRectExtensions::SetRotation(node, v[0]);
}

}  // namespace

// --- TransformTarget ---

TweenMoveData& TransformTarget::GetTargetData(TweenMoveData& data) {
    if (IsTargetAlive()) data.TargetData = PosOf(TargetNode());
    return data;
}
void TransformTarget::SetTargetData(TweenMoveData& data) {
    if (IsTargetAlive()) WritePos(TargetNode(), data.TargetData);
}
TweenRotationData& TransformTarget::GetTargetData(TweenRotationData& data) {
    if (IsTargetAlive()) data.TargetData = RotationOf(TargetNode());
    return data;
}
void TransformTarget::SetTargetData(TweenRotationData& data) {
    if (IsTargetAlive()) WriteRotation(TargetNode(), data.TargetData);
}
TweenScaleData& TransformTarget::GetTargetData(TweenScaleData& data) {
    if (IsTargetAlive()) data.TargetData = ScaleOf(TargetNode());
    return data;
}
void TransformTarget::SetTargetData(TweenScaleData& data) {
    if (IsTargetAlive()) WriteScale(TargetNode(), data.TargetData);
}

// --- TargetImage ---

TargetImage::TargetImage(SceneNode* node) : TransformTarget(node) {
    // Without an ImageView the pointer stays null and IsTargetAlive is false, which also turns off
    // the inherited position, rotation and scale access.
    if (node) m_image = node->GetComponent<platform::ImageView>();
}

TweenFadeData& TargetImage::GetTargetData(TweenFadeData& data) {
    if (IsTargetAlive()) data.TargetData = {ImageExtensions::Alpha(m_image)};
    return data;
}
void TargetImage::SetTargetData(TweenFadeData& data) {
    if (IsTargetAlive() && !data.TargetData.empty()) ImageExtensions::SetAlpha(m_image, data.TargetData[0]);
}
TweenColorData& TargetImage::GetTargetData(TweenColorData& data) {
    if (IsTargetAlive()) data.TargetData = TweenValues::Of(m_image->color);
    return data;
}
void TargetImage::SetTargetData(TweenColorData& data) {
    if (IsTargetAlive()) ImageExtensions::SetColor(m_image, data.TargetData.Span());
}

// --- TargetNodeRect ---

TargetNodeRect::TargetNodeRect(SceneNode* node) : TransformTarget(node) {
    // The pointer only feeds the presence tests; reads and writes go through TargetNode().
    if (node) m_nodeRect = &node->Rect();
}

// --- TargetFadeGroup ---

TargetFadeGroup::TargetFadeGroup(SceneNode* node) : TargetBase(node) {
    if (!node) return;
    m_fadeGroup = node->GetComponent<platform::FadeGroup>();
    if (!m_fadeGroup) m_fadeGroup = node->AddComponent<platform::FadeGroup>();
}

TweenFadeData& TargetFadeGroup::GetTargetData(TweenFadeData& data) {
    if (IsTargetAlive()) data.TargetData = {m_fadeGroup->alpha};
    return data;
}
void TargetFadeGroup::SetTargetData(TweenFadeData& data) {
    if (!IsTargetAlive() || data.TargetData.empty()) return;
    const float a = data.TargetData[0];
    // Flags first: a fade-out makes the group untouchable from its first frame.
    m_fadeGroup->interactable = a >= 1.f;
    // Both flags are rewritten on every call and need the full value: 0.99 clears them, 1 sets
    // them.
    m_fadeGroup->blocksPointer = a >= 1.f;
    m_fadeGroup->alpha = a;
}

// --- TargetText ---

TargetText::TargetText(SceneNode* node) : TargetBase(node) {
    if (node) m_text = node->GetComponent<platform::TextLabel>();
}

void FormatWholeNumber(float value, std::string& out) {
    float whole = std::round(value);
    // NaN and infinities show as 0 instead of printf's "nan" or "inf".
    if (!std::isfinite(whole)) whole = 0.f;
    // Avoid "-0" for small negative values.
    if (whole == 0.f) whole = 0.f;
    // The largest float has 39 digits, so sign and terminator still fit.
    char buf[64];
    // The value is already whole, so printf has no half left to round its own way: 2.5 arrives as
    // 3 and prints "3", and -0.4 arrives as 0 and prints "0".
    const int n = std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(whole));
    // A negative result from snprintf gives an empty string.
    out.assign(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

void TargetText::SetTargetData(TweenNumberData& data) {
    // Formats straight into the label's own string; an empty list keeps the old text.
    if (IsTargetAlive() && !data.TargetData.empty()) FormatWholeNumber(data.TargetData[0], m_text->text);
}
TweenColorData& TargetText::GetTargetData(TweenColorData& data) {
    if (IsTargetAlive()) data.TargetData = TweenValues::Of(m_text->color);
    return data;
}
void TargetText::SetTargetData(TweenColorData& data) {
    if (IsTargetAlive()) TextExt::SetColor(m_text, data.TargetData.Span());
}
TweenFadeData& TargetText::GetTargetData(TweenFadeData& data) {
    if (IsTargetAlive()) data.TargetData = {TextExt::Alpha(m_text)};
    return data;
}
void TargetText::SetTargetData(TweenFadeData& data) {
    if (IsTargetAlive() && !data.TargetData.empty()) TextExt::SetAlpha(m_text, data.TargetData[0]);
}

}  // namespace Mirovan::Tween
