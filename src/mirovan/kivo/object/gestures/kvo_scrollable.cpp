#include "mirovan/kivo/object/gestures/kvo_scrollable.h"

#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/log.h"

namespace Mirovan::Kivo {

// --- ScrollableCell ---

ScrollableCell::ScrollableCell(KvoScrollable* container, KvoObject* object)
    : m_container(container),
      m_object(object),
      m_parent(object->Parent()),
      m_objectNode(object->Node()->Handle()) {
    object->InitGestureHandler()->SetDraggable();
    AddListeners();
}

ScrollableCell::~ScrollableCell() {
    RemoveListeners();
}

UI::CGestureHandler* ScrollableCell::Gestures() const {
    return m_objectNode.Get() ? m_object->Gestures() : nullptr;
}

void ScrollableCell::UpdateCell() {
    if (!m_objectNode.Get()) {
        m_isListenerAdded = false;
        return;
    }
    if (m_object->Parent() != m_parent)
        RemoveListeners();
    else
        AddListeners();
}

void ScrollableCell::AddListeners() {
    if (m_isListenerAdded) return;
    UI::CGestureHandler* gestures = Gestures();
    if (!gestures) return;
    KvoScrollable* container = m_container;
    gestures->OnStartSwipeListeners.Add(
        this, [container](const UI::SwipeEventData& ev) { container->OnBeginScroll(ev); });
    gestures->OnSwipingListeners.Add(this,
                                     [container](const UI::SwipeEventData& ev) { container->OnScroll(ev); });
    gestures->OnEndSwipeListeners.Add(
        this, [container](const UI::SwipeEventData& ev) { container->OnEndScroll(ev); });
    m_isListenerAdded = true;
}

void ScrollableCell::RemoveListeners() {
    if (!m_isListenerAdded) return;
    m_isListenerAdded = false;
    UI::CGestureHandler* gestures = Gestures();
    if (!gestures) return;
    gestures->OnStartSwipeListeners.RemoveOwner(this);
    gestures->OnSwipingListeners.RemoveOwner(this);
    gestures->OnEndSwipeListeners.RemoveOwner(this);
}

// --- KvoScrollable ---

KvoScrollable::KvoScrollable() = default;
KvoScrollable::~KvoScrollable() = default;

void KvoScrollable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentBase::InitComponent(sceneStarter, gameController);
    if (m_axis != UI::SwipeAxis::Horizontal && m_axis != UI::SwipeAxis::Vertical) {
        platform::Log::Error("scrollable " + SceneNodeExt::PathOf(*this) + ": m_axis " +
                             std::to_string(static_cast<int>(m_axis)) +
                             " is neither 0 (horizontal) nor 1 (vertical), it scrolls horizontally");
        m_axis = UI::SwipeAxis::Horizontal;
    }
    m_cells.clear();
    m_gestureHandler = std::make_unique<UI::CGestureHandler>(Node());
    m_gestureHandler->SetDraggable();
    m_gestureHandler->OnStartSwipeListeners.Add(this,
                                                [this](const UI::SwipeEventData& ev) { OnBeginScroll(ev); });
    m_gestureHandler->OnSwipingListeners.Add(this, [this](const UI::SwipeEventData& ev) { OnScroll(ev); });
    m_gestureHandler->OnEndSwipeListeners.Add(this,
                                              [this](const UI::SwipeEventData& ev) { OnEndScroll(ev); });
    for (KvoObject* obj : Node()->GetComponentsInChildren<KvoObject>()) {
        // An object on the strip's own node already reaches the strip's handler: a cell would scroll twice.
        if (obj->Node() == Node()) continue;
        m_cells.push_back(std::make_unique<ScrollableCell>(this, obj));
    }
    m_scrollable = std::make_unique<UI::CScrollable>(&Node()->Rect(), m_axis, m_limit);
}

void KvoScrollable::UpdateComponent(float dt) {
    for (const auto& cell : m_cells) cell->UpdateCell();
    if (m_scrollable) m_scrollable->UpdateScroll(dt);
}

void KvoScrollable::OnBeginScroll(const UI::SwipeEventData&) {
    if (m_scrollable) m_scrollable->OnBeginScroll();
}

void KvoScrollable::OnScroll(const UI::SwipeEventData& ev) {
    if (m_scrollable) m_scrollable->OnScroll(ev.Delta);
}

void KvoScrollable::OnEndScroll(const UI::SwipeEventData&) {
    if (m_scrollable) m_scrollable->OnEndScroll();
}

}  // namespace Mirovan::Kivo
