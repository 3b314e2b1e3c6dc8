/*
 * Draws by moving and showing images from a pool that InitComponent builds before anything can be
 * stamped. Single stamps, filled strokes and a restored drawing all end in Place, which takes the
 * image at m_curIdx and steps the index on. Erase and Clear only hide images. Each of these
 * changes sets m_isDrawingChanged, and KeepDrawing writes the shown stamps to the owner's record
 * only when that flag is set.
 */
#include "mirovan/kivo/object/drawable/kvo_canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/core/save_object_data.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/drawable/kept_drawing.h"
#include "mirovan/tween/core/easing.h"
#include "platform/content/component_registry.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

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
    // Stamp 0 is the template itself; a null argument asks for a copy. A copy that cannot be made
    // is left out, so code that indexes the pool goes by m_renderers.size() and not by
    // m_maxCapacity.
    for (int32_t i = 0; i < m_maxCapacity; ++i) CreateRenderer(i == 0 ? m_reference.Get() : nullptr);
    if (m_keepDrawing && Owner() && !Owner()->m_isSaveable)
        platform::Log::Warning(
            "canvas " + SceneNodeExt::PathOf(*this) +
            ": m_keepDrawing needs a saveable object (m_isSaveable), the drawing is not kept");
}

void KvoCanvas::OnStartGame() {
    KvoComponentBase::OnStartGame();
    if (HasNoObject("started")) return;
    if (m_keepDrawing) {
        RestoreDrawing();
    } else {
        // Keeping was switched off: the old drawing leaves the save file.
        while (Owner()->ObjectData().TryGetPair(DrawingKey())) Owner()->ObjectData().RemovePair(DrawingKey());
    }
    // Restoring goes through Place, which sets the flag. It is reset here so that a drawing just
    // read back is not written again until something changes it.
    m_isDrawingChanged = false;
}

std::string KvoCanvas::DrawingKey() const {
    return SaveKeys::ForComponent(SaveKeys::Drawing, ComponentId());
}

void KvoCanvas::RestoreDrawing() {
    std::string text;
    if (!Owner()->ObjectData().TryGetString(DrawingKey(), text)) return;
    std::string error;
    // The whole text is decoded before any stamp moves, so a damaged record cannot leave half a
    // drawing on the canvas.
    std::optional<std::vector<KeptStamp>> stamps = DecodeDrawing(text, error);
    if (!stamps) {
        platform::Log::Error("canvas " + SceneNodeExt::PathOf(*this) + ": the kept drawing under " +
                             DrawingKey() + " cannot be read (" + error + "); the canvas starts clean");
        return;
    }
    platform::SceneNode* area = m_canvasArea.Get();
    if (!area || m_renderers.empty()) return;
    const size_t room = m_renderers.size();
    size_t first = 0;
    // A pool made smaller since the drawing was kept holds its newest stamps.
    if (stamps->size() > room) {
        platform::Log::Warning("canvas " + SceneNodeExt::PathOf(*this) + ": the kept drawing has " +
                               std::to_string(stamps->size()) + " stamps, the canvas " +
                               std::to_string(room) + "; the oldest are left out");
        // With 12 kept stamps and room for 10, first is 2 and stamps 2 to 11 are placed.
        first = stamps->size() - room;
    }
    // Kept positions are in the canvas area's space while Place expects world positions. Place is
    // called directly because CanDraw also counts hidden stamps and could refuse a kept one.
    // Placing oldest first leaves m_curIdx where a full recycling pool reuses the oldest next.
    const platform::Affine2 toWorld = area->Rect().WorldTransform();
    for (size_t i = first; i < stamps->size(); ++i)
        Place(toWorld.Apply((*stamps)[i].m_pos), (*stamps)[i].m_color);
}

void KvoCanvas::KeepDrawing() {
    if (!m_keepDrawing || !m_isDrawingChanged || !Owner()) return;
    m_isDrawingChanged = false;
    const size_t count = m_renderers.size();
    if (count == 0) return;
    // Oldest first: once a recycling pool has wrapped, the next stamp to reuse is the oldest.
    size_t shown = 0;
    for (const auto& handle : m_renderers)
        if (const platform::ImageView* stamp = handle.Get(); stamp && stamp->Node()->ActiveSelf()) ++shown;
    // In a full pool of 4 that has taken 5 stamps, m_curIdx is 1 and the order read is 1, 2, 3, 0.
    // The remainder is needed because m_curIdx rests at 4 right after the last stamp is used,
    // which must read as 0.
    const size_t start = shown == count && m_isRecycleable ? static_cast<size_t>(m_curIdx) % count : 0;
    std::vector<KeptStamp> stamps;
    stamps.reserve(shown);
    for (size_t i = 0; i < count; ++i) {
        platform::ImageView* stamp = m_renderers[(start + i) % count].Get();
        if (!stamp || !stamp->Node()->ActiveSelf()) continue;
        stamps.push_back({NodeRectExtensions::Pos(stamp->Node()), stamp->color});
    }
    // After Clear no stamp is shown, so an empty list is encoded here and the cleared page is
    // recorded too.
    Owner()->ObjectData().InsertPair(KVData(DrawingKey(), EncodeDrawing(stamps)));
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

// Positions are compared in world space and both axes must agree, so a stamp straight above
// another is still allowed.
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
    // The index is brought back into range here, not when it is advanced. In a pool of 3 the
    // fourth stamp finds m_curIdx at 3 and takes image 0 when recycling, otherwise image 2, which
    // then moves again for each later stamp.
    if (m_curIdx >= count) m_curIdx = m_isRecycleable ? 0 : count - 1;
    platform::ImageView* stamp = m_renderers[static_cast<size_t>(m_curIdx)].Get();
    if (stamp) {
        platform::SceneNode* node = stamp->Node();
        node->Rect().SetWorldPosition(pos);
        NodeRectExtensions::SetSize(node, m_size);
        stamp->color = color;
        node->SetActive(true);
        m_isDrawingChanged = true;
    }
    // The index advances even when the image has gone, so one dead handle costs a single stamp and
    // does not block the pool.
    ++m_curIdx;
}

float KvoCanvas::StrokeSpacing() const {
    // A third of the stamp's smaller side, as drawn: neighbours overlap enough to read as one line.
    const platform::SceneNode* area = m_canvasArea.Get();
    // A stamp of 60 by 30 under a scale of 2 gives 30 * 2 / 3 = 20 world units. The absolute value
    // keeps the spacing positive on a mirrored area.
    const float scale = area ? std::fabs(area->Rect().LossyScale().x) : 1.f;
    return std::min(std::fabs(m_size.x), std::fabs(m_size.y)) * scale / 3.f;
}

// Fills the way from the previous tip position. The stamps in between go straight to Place, so
// only the end point is checked against the stamps already there.
void KvoCanvas::DrawStroke(std::optional<platform::Vec2> from, platform::Vec2 to, platform::Rgba color) {
    if (!m_fillStroke || !from) {
        Draw(to, color);
        return;
    }
    if (!CanDraw(to)) return;
    const platform::Vec2 way = to - *from;
    const float spacing = StrokeSpacing();
    const float length = way.Length();
    // A length of 50 at spacing 20 gives 3 steps: stamps at one third and two thirds of the way,
    // then one at the end. A zero-sized stamp or a length that is not finite falls back to the end
    // stamp alone. The limit below is compared as a float, so a huge step count is never cast to
    // an integer.
    const float steps = spacing > 0.f && std::isfinite(length) ? std::ceil(length / spacing) : 1.f;
    // More stamps in one step than the pool holds would only overwrite this step's own stamps.
    const int32_t count =
        steps >= static_cast<float>(m_maxCapacity) ? m_maxCapacity : std::max(1, static_cast<int32_t>(steps));
    // Counting starts at 1 because the point at `from` belongs to the previous step.
    for (int32_t i = 1; i < count; ++i)
        Place(*from + way * (static_cast<float>(i) / static_cast<float>(count)), color);
    // The end point is placed last and exactly, outside the division, so the next step joins on to
    // it.
    Place(to, color);
}

void KvoCanvas::Erase(platform::Vec2 pos, float radius) {
    const platform::SceneNode* area = m_canvasArea.Get();
    // The radius is scaled into world units: 20 under a scale of 2 reaches 40. Only a stamp's
    // position counts, not its size, and one at exactly 40 is still lifted. m_curIdx is untouched,
    // so drawing goes on with the next image in turn.
    const float reach = radius * (area ? std::fabs(area->Rect().LossyScale().x) : 1.f);
    for (const auto& handle : m_renderers) {
        platform::ImageView* stamp = handle.Get();
        if (!stamp || !stamp->Node()->ActiveSelf()) continue;
        if ((stamp->Node()->Rect().WorldPosition() - pos).Length() > reach) continue;
        stamp->Node()->SetActive(false);
        m_isDrawingChanged = true;
    }
}

void KvoCanvas::Clear() {
    for (const auto& handle : m_renderers)
        if (platform::ImageView* stamp = handle.Get(); stamp && stamp->Node()->ActiveSelf()) {
            // Only a stamp that was shown sets the flag, so clearing a blank page causes no write.
            stamp->Node()->SetActive(false);
            m_isDrawingChanged = true;
        }
    // Starting again at image 0 gives a canvas that does not recycle its whole pool back.
    m_curIdx = 0;
}

std::vector<platform::ImageView*> KvoCanvas::Renderers() const {
    std::vector<platform::ImageView*> out;
    out.reserve(m_renderers.size());
    for (const auto& handle : m_renderers) out.push_back(handle.Get());
    return out;
}

}  // namespace Mirovan::Kivo
