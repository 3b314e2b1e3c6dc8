#include "mirovan/kivo/object/drawable/kvo_canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/tween/core/easing.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/scene_node.h"

namespace Mirovan::Kivo {

void KvoCanvas::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentBase::InitComponent(sceneStarter, gameController);
    m_renderers.clear();
    m_curIdx = 0;
    if (!m_reference || !m_canvasArea) {
        platform::Log::Error("canvas " + SceneNodeExt::PathOf(*this) +
                             ": needs m_reference and m_canvasArea, nothing can be drawn on it");
        return;
    }
    // With no stamp the pinned-last rule would point before the pool: the template alone is the pool.
    if (m_maxCapacity < 1) {
        platform::Log::Error("canvas " + SceneNodeExt::PathOf(*this) + ": m_maxCapacity " +
                             std::to_string(m_maxCapacity) + " is below 1, the canvas has one stamp");
        m_maxCapacity = 1;
    }
    m_renderers.reserve(static_cast<size_t>(m_maxCapacity));
    for (int32_t i = 0; i < m_maxCapacity; ++i) CreateRenderer(i == 0 ? m_reference.Get() : nullptr);
}

void KvoCanvas::CreateRenderer(platform::ImageView* img) {
    platform::ImageView* reference = m_reference.Get();
    platform::SceneNode* area = m_canvasArea.Get();
    if (!reference || !area) return;
    if (!img) {
        platform::SceneNode* copy = platform::Instantiate(*reference->Node(), area, true);
        img = copy ? copy->GetComponent<platform::ImageView>() : nullptr;
        if (!img) return;
    }
    platform::SceneNode* node = img->Node();
    node->SetName(reference->Node()->Name());
    NodeRectExtensions::SetPos(node, platform::Vec2{0.f, 0.f});
    node->SetParent(area, true);
    node->SetActive(false);
    m_renderers.emplace_back(img);
}

bool KvoCanvas::CanDraw(platform::Vec2 pos) const {
    for (const auto& handle : m_renderers) {
        const platform::ImageView* stamp = handle.Get();
        if (!stamp) continue;
        const platform::Vec2 at = stamp->Node()->Rect().WorldPosition();
        if (Tween::Approximately(at.x, pos.x) && Tween::Approximately(at.y, pos.y)) return false;
    }
    return true;
}

void KvoCanvas::Draw(platform::Vec2 pos, platform::Rgba color) {
    // A brush that does not move stamps nothing more.
    if (!CanDraw(pos)) return;
    Place(pos, color);
}

void KvoCanvas::Place(platform::Vec2 pos, platform::Rgba color) {
    const int32_t count = static_cast<int32_t>(m_renderers.size());
    if (count == 0) return;
    if (m_curIdx >= count) m_curIdx = m_isRecycleable ? 0 : count - 1;
    platform::ImageView* stamp = m_renderers[static_cast<size_t>(m_curIdx)].Get();
    if (stamp) {
        platform::SceneNode* node = stamp->Node();
        node->Rect().SetWorldPosition(pos);
        NodeRectExtensions::SetSize(node, m_size);
        stamp->color = color;
        node->SetActive(true);
    }
    ++m_curIdx;
}

float KvoCanvas::StrokeSpacing() const {
    // A third of the stamp's smaller side, as drawn: neighbours overlap enough to read as one line.
    const platform::SceneNode* area = m_canvasArea.Get();
    const float scale = area ? std::fabs(area->Rect().LossyScale().x) : 1.f;
    return std::min(std::fabs(m_size.x), std::fabs(m_size.y)) * scale / 3.f;
}

void KvoCanvas::DrawStroke(std::optional<platform::Vec2> from, platform::Vec2 to, platform::Rgba color) {
    if (!m_fillStroke || !from) {
        Draw(to, color);
        return;
    }
    if (!CanDraw(to)) return;
    const platform::Vec2 way = to - *from;
    const float spacing = StrokeSpacing();
    const float length = way.Length();
    const float steps = spacing > 0.f && std::isfinite(length) ? std::ceil(length / spacing) : 1.f;
    // More stamps in one step than the pool holds would only overwrite this step's own stamps.
    const int32_t count =
        steps >= static_cast<float>(m_maxCapacity) ? m_maxCapacity : std::max(1, static_cast<int32_t>(steps));
    for (int32_t i = 1; i < count; ++i)
        Place(*from + way * (static_cast<float>(i) / static_cast<float>(count)), color);
    Place(to, color);
}

std::vector<platform::ImageView*> KvoCanvas::Renderers() const {
    std::vector<platform::ImageView*> out;
    out.reserve(m_renderers.size());
    for (const auto& handle : m_renderers) out.push_back(handle.Get());
    return out;
}

}  // namespace Mirovan::Kivo
