/*
 * Turns brush drags into stamps on canvases. A drag's start adds the object's drawer to the
 * brushes, each update pairs the brushes with the known canvases, and the drag's end removes the
 * drawer again. The stroke list links the frames: it holds the last point for a canvas and brush
 * pair while they overlap, so the next stamp can be joined to it.
 */
#include "mirovan/kivo/controllers/drawing_controller.h"

#include <algorithm>

#include "mirovan/helpers/rect_ext.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/drawable/kvo_canvas.h"
#include "mirovan/kivo/object/drawable/kvo_drawer.h"
#include "mirovan/kivo/object/drawable/world_rect.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Kivo {

// A canvas retained twice is listed once; a second entry would stamp it twice a frame.
void KvoDrawingController::RetainComponent(IComponent* comp) {
    if (auto* canvas = dynamic_cast<KvoCanvas*>(comp))
        if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end())
            m_canvases.push_back(canvas);
}

void KvoDrawingController::BeginInteraction(KvoObject* obj) {
    if (!obj) return;
    // Each finger drags its own object: a second brush joins the first instead of replacing it.
    KvoDrawer* drawer = obj->ComponentSystem().GetComponent<KvoDrawer>();
    if (!drawer || std::find(m_drawers.begin(), m_drawers.end(), drawer) != m_drawers.end()) return;
    m_drawers.push_back(drawer);
}

void KvoDrawingController::ProcessInteraction(KvoObject* obj) {
    if (!obj) return;
    KvoDrawer* drawer = obj->ComponentSystem().GetComponent<KvoDrawer>();
    if (!drawer) return;
    std::erase(m_drawers, drawer);
    // Without this the next drag could join its first stamp to the point where this one stopped.
    EndStrokesOf(drawer);
    // A stroke has ended: canvases that keep their drawing write it now, not at every stamp.
    for (KvoCanvas* canvas : m_canvases) canvas->KeepDrawing();
}

void KvoDrawingController::ForgetComponent(IComponent* comp) {
    if (auto* canvas = dynamic_cast<KvoCanvas*>(comp)) {
        std::erase(m_canvases, canvas);
        // Strokes are found by comparing pointers, so none may outlive its canvas or its brush.
        std::erase_if(m_strokes, [canvas](const Stroke& s) { return s.canvas == canvas; });
    }
    if (auto* drawer = dynamic_cast<KvoDrawer*>(comp)) {
        std::erase(m_drawers, drawer);
        EndStrokesOf(drawer);
    }
}

// Answers null when the pair has no stroke. The pointer is good only until m_strokes next grows or
// shrinks.
KvoDrawingController::Stroke* KvoDrawingController::FindStroke(const KvoCanvas* canvas,
                                                               const KvoDrawer* drawer) {
    for (Stroke& s : m_strokes)
        if (s.canvas == canvas && s.drawer == drawer) return &s;
    return nullptr;
}

void KvoDrawingController::EndStroke(const KvoCanvas* canvas, const KvoDrawer* drawer) {
    std::erase_if(m_strokes, [&](const Stroke& s) { return s.canvas == canvas && s.drawer == drawer; });
}

void KvoDrawingController::EndStrokesOf(const KvoDrawer* drawer) {
    std::erase_if(m_strokes, [drawer](const Stroke& s) { return s.drawer == drawer; });
}

void KvoDrawingController::UpdateController(float) {
    // The brush's active flag is not asked: a dragged brush always draws.
    for (KvoDrawer* drawer : m_drawers) {
        platform::SceneNode* tip = drawer->m_drawArea.Get();
        if (!tip) continue;
        const PosRect tipRect = WorldRect(tip);
        // The overlap test uses the tip's whole rectangle, but the canvas is handed this one
        // point, which may lie outside it while an edge of the tip still touches.
        const platform::Vec2 at = tip->Rect().WorldPosition();
        for (KvoCanvas* canvas : m_canvases) {
            platform::SceneNode* area = canvas->m_canvasArea.Get();
            // A tip that leaves the canvas ends its stroke there: coming back starts a new one.
            if (!area || !RectExt::Intersects(WorldRect(area), tipRect)) {
                EndStroke(canvas, drawer);
                continue;
            }
            Stroke* stroke = FindStroke(canvas, drawer);
            // The first stamp of a stroke has no previous point. With the tip at x 10, 30 and 45
            // in three frames, the calls carry none to 10, 10 to 30, then 30 to 45.
            canvas->DrawStroke(stroke ? std::optional(stroke->last) : std::nullopt, at, drawer->m_color);
            if (stroke)
                stroke->last = at;
            else
                m_strokes.push_back({canvas, drawer, at});
        }
    }
}

std::unique_ptr<IComponentController> MakeDrawingController(KvoGameController&) {
    return std::make_unique<KvoDrawingController>();
}

}  // namespace Mirovan::Kivo
