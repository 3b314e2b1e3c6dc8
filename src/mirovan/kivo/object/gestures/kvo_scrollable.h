// A strip of play objects that scrolls along one axis with the finger, coasts after the release and
// stays within fixed limits. The strip's node has a gesture handler of its own, and every play object
// in the strip forwards its swipes to the strip through a cell, for as long as the object keeps the
// parent it had when the strip was set up. The strip owns its handler, cells and scrolling logic; the
// objects belong to the scene and may go first.
#pragma once

#include <memory>
#include <vector>

#include "mirovan/kivo/object/core/component.h"
#include "mirovan/kivo/object/gestures/scrollable.h"
#include "mirovan/ui/core/gesture_handler.h"
#include "platform/math.h"
#include "platform/scene_node.h"

namespace Mirovan::Kivo {

class KvoScrollable;

// One play object of a strip: subscribes the strip's scroll routines to the object's swipes.
class ScrollableCell {
public:
    ScrollableCell(KvoScrollable* container, KvoObject* object);
    ~ScrollableCell();
    ScrollableCell(const ScrollableCell&) = delete;
    ScrollableCell& operator=(const ScrollableCell&) = delete;

    // Listens while the object has its original parent object, stops listening otherwise.
    void UpdateCell();
    void AddListeners();
    void RemoveListeners();

    KvoObject* Object() const { return m_objectNode.Get() ? m_object : nullptr; }
    bool IsListenerAdded() const { return m_isListenerAdded; }

private:
    UI::CGestureHandler* Gestures() const;

    KvoScrollable* m_container;
    KvoObject* m_object;
    // Compared only, never followed: the object's parent object when the cell was made.
    const KvoObject* m_parent;
    bool m_isListenerAdded = false;
    platform::NodeHandle m_objectNode;
};

class KvoScrollable : public KvoComponentBase, public IUpdateableComponent {
public:
    KvoScrollable();
    ~KvoScrollable() override;

    UI::SwipeAxis m_axis = UI::SwipeAxis::Horizontal;
    // x is the lowest, y the highest position on the axis.
    platform::Vec2 m_limit;

    template <class V>
    void Fields(V& f) {
        f("m_axis", m_axis);
        f("m_limit", m_limit);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    void UpdateComponent(float dt) override;

    // Gesture callbacks, of the strip's own handler and of its cells.
    void OnBeginScroll(const UI::SwipeEventData& ev);
    void OnScroll(const UI::SwipeEventData& ev);
    void OnEndScroll(const UI::SwipeEventData& ev);

    const std::vector<std::unique_ptr<ScrollableCell>>& Cells() const { return m_cells; }
    UI::CScrollable* Scrollable() const { return m_scrollable.get(); }

private:
    std::vector<std::unique_ptr<ScrollableCell>> m_cells;
    std::unique_ptr<UI::CGestureHandler> m_gestureHandler;
    std::unique_ptr<UI::CScrollable> m_scrollable;
};

}  // namespace Mirovan::Kivo
