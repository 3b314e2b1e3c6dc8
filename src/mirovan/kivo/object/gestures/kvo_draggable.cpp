/*
 * Moves a play object with one finger and, for a drag-drop, either leaves it on its target or
 * glides it back. A start swipe records the old place, lifts the object and sets the owner's
 * IsInAction; later swipes count only from the same finger, and the end swipe lets the controller
 * settle the drop. The drag-drop's end swipe runs the draggable's first, then tests the target and
 * may start a tween that UpdateComponent advances. IsInAction covers both the drag and the glide,
 * so neither can be interrupted by a new pick-up.
 */
#include "mirovan/kivo/object/gestures/kvo_draggable.h"

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/helpers/rect_ext.h"
#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/core/object_sounds.h"
#include "mirovan/tween/tweens.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

// --- KvoDraggable ---

KvoDraggable::KvoDraggable() = default;
KvoDraggable::~KvoDraggable() = default;

void KvoDraggable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    m_tapArea.Resize();
    m_sfxManager = ObjectSounds::Find(sceneStarter);
    KvoObject* owner = GestureOwner("draggable", "dragged");
    if (!owner) return;
    m_dragTarget = owner->RootTransform();
    // Only reported: OnStartSwipe tests the main root again and skips the change of parent when
    // there is none.
    if (!m_parentRemains && gameController && !gameController->MainRoot())
        platform::Log::Error("draggable " + SceneNodeExt::PathOf(*this) +
                             ": the scene has no object root, the object is dragged inside its parent");
    UI::CGestureHandler* gestures = SubscribeGestures(*owner);
    gestures->SetDraggable();
    gestures->OnStartSwipeListeners.Add(this, [this](const UI::SwipeEventData& ev) { OnStartSwipe(ev); });
    gestures->OnSwipingListeners.Add(this, [this](const UI::SwipeEventData& ev) { OnSwiping(ev); });
    // Virtual: a drag-drop's own end is the one that runs.
    gestures->OnEndSwipeListeners.Add(this, [this](const UI::SwipeEventData& ev) { OnEndSwipe(ev); });
}

// IsInAction belongs to the object, not to this component, so a drag or glide run by another
// component of the same owner blocks the start too. Strip cells also ask this before they let an
// object take a drag.
bool KvoDraggable::CanStartDrag() const {
    return IsActive() && Owner() && !Owner()->IsInAction && m_dragTarget && m_gameController;
}

bool KvoDraggable::EndsOwnDrag(const UI::SwipeEventData& ev) const {
    return m_hasDragged && ev.PointerId == m_dragPointer;
}

void KvoDraggable::OnStartSwipe(const UI::SwipeEventData& ev) {
    // A second finger on an object already in hand starts nothing.
    if (m_hasDragged || !CanStartDrag()) return;
    KvoObject* owner = Owner();
    // The controller and the begin event come before the change of parent, so both still find the
    // object in its old place.
    m_gameController->BeginComponentInteraction(owner);
    if (m_hasBeginEv) BroadcastEvent(m_beginEv);
    platform::SceneNode* node = m_dragTarget->Node();
    // Position and parent are noted before the object is hung under the main root; read
    // afterwards, they would describe the place in hand instead of the one to save.
    m_pickedUpFrom.m_pos = m_dragTarget->AnchoredPosition();
    m_pickedUpParent.Set(owner->Parent());
    platform::NodeRect* root = m_gameController->MainRoot();
    if (!m_parentRemains && root) {
        node->SetParent(root->Node(), true);
        owner->SetParent(nullptr);
    }
    // Drawn above its siblings while in hand.
    node->SetAsLastSibling();
    owner->IsInAction = true;
    m_hasDragged = true;
    // Saved where it was picked up from now on.
    owner->MarkSaveChanged();
    m_dragPointer = ev.PointerId;
    ObjectSounds::Play(m_sfxManager, m_beginDragSfx);
}

// Empty unless the object is in hand. The parent is read through a handle at the time of the call,
// since it may change while the drag lasts.
std::optional<SettledPlacement> KvoDraggable::SettledPlace() const {
    if (!m_hasDragged) return std::nullopt;
    return SettledPlacement{m_pickedUpFrom.m_pos, m_pickedUpParent.Get()};
}

void KvoDraggable::OnSwiping(const UI::SwipeEventData& ev) {
    if (!m_hasDragged || ev.PointerId != m_dragPointer) return;
    // The finger's pixels become design units of the root canvas.
    NodeRectExtensions::SetScaledPos(m_dragTarget->Node(), ev.Delta);
}

void KvoDraggable::OnEndSwipe(const UI::SwipeEventData& ev) {
    if (!EndsOwnDrag(ev)) return;
    KvoObject* owner = Owner();
    // Settle collisions, landing, destruction and layering before the end event: its receivers expect the
    // drop already processed.
    m_gameController->ProcessComponentInteraction(owner);
    m_hasDragged = false;
    owner->MarkSaveChanged();
    ObjectSounds::Play(m_sfxManager, m_endDragSfx);
    // Cleared before the end event, so its receivers find the object free again.
    owner->IsInAction = false;
    if (m_hasEndEv) BroadcastEvent(m_endEv);
}

// --- KvoDragDrop ---

KvoDragDrop::KvoDragDrop() = default;
KvoDragDrop::~KvoDragDrop() = default;

// The origin is taken once, at set-up, and not at each pick-up: an object that has been moved
// since still glides back to where it stood here.
void KvoDragDrop::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoDraggable::InitComponent(sceneStarter, gameController);
    m_snapBackTween.reset();
    if (!m_dropTarget)
        platform::Log::Error("drag-drop " + SceneNodeExt::PathOf(*this) +
                             ": no m_dropTarget, every drop glides back");
    KvoObject* owner = Owner();
    if (!owner || !owner->RootTransform()) return;
    m_originParent.Set(owner->Parent());
    m_originPos = owner->RootTransform()->AnchoredPosition();
}

KvoObject* KvoDragDrop::OriginParent() const {
    // An origin parent destroyed since set-up is no place to glide back into.
    KvoObject* parent = m_originParent.Get();
    return parent && !parent->IsDestroyed ? parent : nullptr;
}

void KvoDragDrop::OnEndSwipe(const UI::SwipeEventData& ev) {
    // Must be read before the base call, which clears m_hasDragged; asked afterwards, it would be
    // false for every drop and nothing would land or glide back.
    const bool wasDragging = EndsOwnDrag(ev);
    KvoDraggable::OnEndSwipe(ev);
    if (!wasDragging) return;
    KvoObject* owner = Owner();
    platform::SceneNode* node = m_dragTarget->Node();
    // The drop may have destroyed the object (a bin): nothing is left to glide back.
    if (owner->IsDestroyed || node->IsDestroyPending()) return;

    platform::SceneNode* target = m_dropTarget.Get();
    // Compares the rectangles of the two nodes, so the finger itself need not be over the target.
    if (target && RectExt::Intersects(NodeRectExtensions::RectAgainstRoot(node),
                                      NodeRectExtensions::RectAgainstRoot(target))) {
        if (m_hasSuccessDropEv) {
            const auto corners = node->Rect().WorldCorners();
            // Width runs from corner 0 to corner 3 and height from corner 0 to corner 1. Corners
            // (0,0), (0,50), (100,50), (100,0) give 100 by 50, and as these are edge lengths, a
            // turned node gives the same size.
            const platform::Vec2 size{(corners[3] - corners[0]).Length(), (corners[1] - corners[0]).Length()};
            BroadcastEvent(DropSenderEv(m_successDropEv, node->Rect().WorldPosition(), size));
        }
        return;
    }

    // The parent goes back before the tween is made, because m_originPos is an anchored position
    // measured inside that parent.
    if (KvoObject* parent = OriginParent()) {
        owner->SetParent(parent);
        node->SetParent(parent->Node(), true);
    }
    m_snapBackTween = std::make_unique<Tween::CTweenMove>(node, m_originPos, m_snapBackDuration,
                                                          Tween::Easing::Linear, Tween::TargetType::NodeRect);
    m_snapBackTween->Play();
    owner->MarkSaveChanged();
    // The base end swipe has just cleared this; setting it again keeps the object from being
    // picked up during the glide. WakeFrames follows because HasFrameWork is true from now on.
    owner->IsInAction = true;
    owner->WakeFrames();
}

// The glide is asked about first: m_hasDragged is already false by then, so the base would report
// no place at all.
std::optional<SettledPlacement> KvoDragDrop::SettledPlace() const {
    if (m_snapBackTween && Owner()) return SettledPlacement{m_originPos, Owner()->Parent()};
    return KvoDraggable::SettledPlace();
}

void KvoDragDrop::UpdateComponent(float dt) {
    if (HasNoObject("updated") || !m_snapBackTween) return;
    // True means the glide is still running. Once it ends, the tween is dropped before the save is
    // marked, so SettledPlace no longer answers for the glide.
    if (m_snapBackTween->UpdateTween(dt)) return;
    m_snapBackTween.reset();
    Owner()->MarkSaveChanged();
    Owner()->IsInAction = false;
}

}  // namespace Mirovan::Kivo
