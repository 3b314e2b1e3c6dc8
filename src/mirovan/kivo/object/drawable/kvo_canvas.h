// A paintable area with a fixed pool of stamp images. The template is stamp 0 and the others are its
// copies, all made once when the scene starts, as children of the canvas area; afterwards they are only
// moved, tinted and shown. The drawing controller stamps while a brush is dragged over the area. Stamps
// belong to the canvas area's node (the pool holds them weakly). Nothing drawn is saved, unless the canvas
// keeps its drawing: then the shown stamps go into the owner's save record at the end of every stroke and
// come back when the scene starts again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mirovan/kivo/object/core/kvo_component.h"
#include "platform/base/math.h"
#include "platform/content/fields.h"
#include "platform/scene/component_handle.h"
#include "platform/scene/display.h"

namespace Mirovan::Kivo {

class KvoCanvas : public KvoComponentBase {
public:
    // The paintable area; the stamps are its children.
    platform::NodeRef m_canvasArea;
    // The stamp template, which is itself stamp 0.
    platform::CompRef<platform::ImageView> m_reference;
    // The size a stamp is given when it is placed.
    platform::Vec2 m_size;
    // How many stamps the pool holds (at least 1).
    int32_t m_maxCapacity = 1;
    // With every stamp used: reuse the oldest next (true) or keep moving the last one (false).
    bool m_isRecycleable = false;
    // Stamps fill the way between two frames' tip positions, so a fast stroke is a line, not dots.
    bool m_fillStroke = false;
    // The drawing stays across leaving the scene and relaunching (the owner must be saveable).
    bool m_keepDrawing = false;

    template <class V>
    void Fields(V& f) {
        f("m_canvasArea", m_canvasArea);
        f("m_reference", m_reference);
        f("m_size", m_size);
        f("m_maxCapacity", m_maxCapacity);
        f("m_isRecycleable", m_isRecycleable);
        f("m_fillStroke", m_fillStroke);
        f("m_keepDrawing", m_keepDrawing);
    }

    // Makes the pool: the template for stamp 0, a copy of it for each other stamp.
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // After the objects are restored: a kept drawing comes back; without keeping, an old one is forgotten.
    void OnStartGame() override;
    // Adds img (or, when none, a new copy of the template) to the pool, hidden at the canvas area's centre.
    void CreateRenderer(platform::ImageView* img);
    // False when some stamp, hidden or shown, stands (approximately) at the world position already.
    bool CanDraw(platform::Vec2 pos) const;
    // One stamp at the world position, unless CanDraw refuses it.
    void Draw(platform::Vec2 pos, platform::Rgba color);
    // One step of a stroke to the world position `to`: with m_fillStroke and a previous position of the
    // same stroke, stamps along the way from there (at most the pool's size in one step), else Draw.
    void DrawStroke(std::optional<platform::Vec2> from, platform::Vec2 to, platform::Rgba color);

    // Lifts every shown stamp within `radius` design units of the world position (a rubber).
    void Erase(platform::Vec2 pos, float radius);
    // Lifts every stamp: a new page.
    void Clear();

    // The stamps in creation order (none for a stamp whose node has gone).
    std::vector<platform::ImageView*> Renderers() const;
    int32_t CurIdx() const { return m_curIdx; }

    // Writes the drawing into the owner's save record when it changed since the last write (and the canvas
    // keeps its drawing). The drawing controller calls it when a stroke ends.
    void KeepDrawing();
    // The save record key of the kept drawing.
    std::string DrawingKey() const;

private:
    // Steps 2 to 4 of a draw: the next stamp of the pool goes to pos.
    void Place(platform::Vec2 pos, platform::Rgba color);
    // World distance between two stamps of a filled stroke.
    float StrokeSpacing() const;
    // The kept drawing of the owner's save record back on the canvas; a damaged one is logged and the
    // canvas stays clean.
    void RestoreDrawing();

    std::vector<platform::CompHandle<platform::ImageView>> m_renderers;
    int32_t m_curIdx = 0;
    // Stamps placed since the drawing was last written.
    bool m_isDrawingChanged = false;
};

}  // namespace Mirovan::Kivo
