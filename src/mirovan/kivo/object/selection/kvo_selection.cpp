/*
 * Lets a player choose one picture from a strip by tapping it or by dragging it onto a target.
 * Set-up wires the owner's gestures to the handlers here and makes the items. A tap and the start
 * of a carry both find their picture with NearestItem, and both ways of choosing end in
 * SendSelected. OnBeginScroll decides whether a swipe carries or scrolls, and m_carried holds that
 * decision for the swipe callbacks that follow.
 */
#include "mirovan/kivo/object/selection/kvo_selection.h"

#include <cmath>
#include <limits>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/helpers/rect_ext.h"
#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/ui/core/gesture_handler.h"
#include "platform/content/component_registry.h"
#include "platform/scene/press_answer.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

KvoSelection::KvoSelection() = default;
KvoSelection::~KvoSelection() = default;

void KvoSelection::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    m_selectionArea = &Node()->Rect();
    m_scrollable = std::make_unique<UI::CScrollable>(m_selectionArea, m_axis, m_limit);
    // Without an owner no gestures are wired, but the items below are still made.
    KvoObject* owner = GestureOwner("selection", "tapped");
    if (owner) {
        UI::CGestureHandler* gestures = SubscribeGestures(*owner);
        gestures->SetTappable();
        gestures->OnTapListeners.Add(this, [this](platform::Vec2 pos) { OnTap(pos); });
        gestures->SetDraggable();
        gestures->OnStartSwipeListeners.Add(this,
                                            [this](const UI::SwipeEventData& ev) { OnBeginScroll(ev); });
        gestures->OnSwipingListeners.Add(this, [this](const UI::SwipeEventData& ev) { OnScroll(ev); });
        gestures->OnEndSwipeListeners.Add(this, [this](const UI::SwipeEventData& ev) { OnEndScroll(ev); });
    }
    // Items are made once: a second set-up must not copy the template again.
    if (m_items.empty()) MakeItems();
    // A finger on the strip shows on the picture it will choose, not on the whole strip.
    if (owner)
        if (auto* answer = owner->Node()->GetComponent<platform::PressAnswer>()) {
            m_pressedStrip = owner->Node()->Handle();
            answer->m_pickPart = [this](platform::Vec2 pos) -> platform::PressAnswer* {
                const std::optional<size_t> best = NearestItem(pos);
                platform::SceneNode* item = best ? m_items[*best].Get() : nullptr;
                if (!item) return nullptr;
                auto* part = item->GetComponent<platform::PressAnswer>();
                // An item gets its press answer the first time it is picked; later presses find
                // the one already there.
                return part ? part : item->AddComponent<platform::PressAnswer>();
            };
        }
}

// The template itself is item 0 and takes the first sprite; only the later sprites need a copy.
// With three sprites and a template named pic, the items are pic, pic1 and pic2, in sprite order.
void KvoSelection::MakeItems() {
    if (m_sprites.empty()) return;
    platform::ImageView* reference = m_reference.Get();
    platform::SceneNode* templateNode = reference ? reference->Node() : nullptr;
    if (!templateNode) {
        platform::Log::Error("selection " + SceneNodeExt::PathOf(*this) +
                             ": m_reference names no image, the strip has no items");
        return;
    }
    size_t count = m_sprites.size();
    // A template holding the strip would be copied into itself.
    if (templateNode == Node() || templateNode->IsAncestorOf(Node())) {
        platform::Log::Error(
            "selection " + SceneNodeExt::PathOf(*this) +
            ": m_reference is the strip itself or holds it, so only the template is an item; "
            "give it an image below the strip");
        // With a count of 1 the loop below uses only the template and never reaches Instantiate.
        count = 1;
    }
    for (size_t i = 0; i < count; ++i) {
        platform::ImageView* image = reference;
        if (i > 0) {
            platform::SceneNode* copy = platform::Instantiate(*templateNode, Node(), false);
            copy->SetName(templateNode->Name() + std::to_string(i));
            image = copy->GetComponent<platform::ImageView>();
        }
        if (!image) continue;
        // Taps go through the items to the strip.
        image->pointerTarget = false;
        image->sprite = m_sprites[i];
        m_items.push_back(image->Node()->Handle());
    }
}

std::vector<platform::SceneNode*> KvoSelection::Items() const {
    std::vector<platform::SceneNode*> items;
    for (const platform::NodeHandle& item : m_items) items.push_back(item.Get());
    return items;
}

void KvoSelection::UpdateComponent(float dt) {
    if (m_scrollable) m_scrollable->UpdateScroll(dt);
}

std::optional<size_t> KvoSelection::NearestItem(platform::Vec2 pos) const {
    if (m_items.empty() || !m_selectionArea) return std::nullopt;
    // Screen pixels are world space: the point and every item measured in the strip's own space.
    const platform::Affine2 toStrip = m_selectionArea->WorldTransform().Inverse();
    const platform::Vec2 point = toStrip.Apply(pos);
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < m_items.size(); ++i) {
        platform::SceneNode* item = m_items[i].Get();
        if (!item) continue;
        // With items at x 0, 100 and 200 on one line and the point at x 130, the distances are
        // 130, 30 and 70, so index 1 wins; at x 150 items 1 and 2 are both 50 away and 1 stays.
        const platform::Vec2 d = toStrip.Apply(item->Rect().WorldPosition()) - point;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y);
        // Strictly nearer only: a tie keeps the lower index.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void KvoSelection::OnTap(platform::Vec2 pos) {
    if (const std::optional<size_t> best = NearestItem(pos)) SendSelected(*best);
}

void KvoSelection::SendSelected(size_t index) {
    if (!m_hasSelectedEv) return;
    // The number goes onto a copy, so the configured id stays as it was. For the id pick, index 2
    // sends pick3 and a following index 0 sends pick1; adding to m_onSelectedEv itself would give
    // pick31.
    BaseSenderEv selected(m_onSelectedEv);
    selected.m_eventId += std::to_string(index + 1);
    BroadcastEvent(selected);
}

bool KvoSelection::StartCarry(const UI::SwipeEventData& ev) {
    // The swipe's first delta holds all the travel since the press: the press was there.
    const std::optional<size_t> index = NearestItem(ev.Pos - ev.Delta);
    platform::SceneNode* item = index ? m_items[*index].Get() : nullptr;
    platform::NodeRect* root = m_gameController ? m_gameController->MainRoot() : nullptr;
    auto* image = item ? item->GetComponent<platform::ImageView>() : nullptr;
    // Everything is checked before a node is made, so a refusal leaves the strip untouched and
    // OnBeginScroll falls back to scrolling.
    if (!item || !root || !image) return false;
    // A plain picture of the item, made where the item is and then lifted above everything.
    platform::SceneNode* copy = item->Parent()->CreateChild(item->Name() + "_carried");
    // The copy starts under the item's own parent, so the anchored position is read against the
    // same parent; the move to the root comes after.
    copy->Rect().SetSizeDelta(item->Rect().Size());
    copy->Rect().SetAnchoredPosition(item->Rect().AnchoredPosition());
    auto* picture = copy->AddComponent<platform::ImageView>();
    picture->sprite = image->sprite;
    picture->color = image->color;
    picture->pointerTarget = false;
    copy->SetParent(root->Node(), true);
    // The swipe that follows the start carries the travel so far.
    copy->SetAsLastSibling();
    m_carried = copy->Handle();
    m_carriedIndex = *index;
    // The tint is kept before dimming: an alpha of 0.8 drops to 0.28 while the copy is away, and
    // EndCarry writes 0.8 back. The copy took its colour earlier, so it shows undimmed.
    m_carriedColor = image->color;
    image->color.a *= 0.35f;
    return true;
}

void KvoSelection::EndCarry() {
    platform::SceneNode* copy = m_carried.Get();
    m_carried = {};
    if (!copy) return;
    platform::SceneNode* target = m_dropTarget.Get();
    // Measured before the copy is destroyed, because the test needs its rectangle. The two
    // rectangles are compared; the finger's own position plays no part.
    const bool chosen = target && RectExt::Intersects(NodeRectExtensions::RectAgainstRoot(copy),
                                                      NodeRectExtensions::RectAgainstRoot(target));
    copy->Destroy();
    if (m_carriedIndex < m_items.size())
        if (platform::SceneNode* item = m_items[m_carriedIndex].Get())
            if (auto* image = item->GetComponent<platform::ImageView>()) image->color = m_carriedColor;
    // Sent last, so listeners find the carry handle cleared and the item's tint restored.
    if (chosen) SendSelected(m_carriedIndex);
}

void KvoSelection::OnDestroy() {
    // The callback holds a bare pointer to this component; left in place on a strip that outlives
    // it, the next press would call into a destroyed object.
    if (platform::SceneNode* strip = m_pressedStrip.Get())
        if (auto* answer = strip->GetComponent<platform::PressAnswer>()) answer->m_pickPart = nullptr;
    KvoComponentActive::OnDestroy();
}

// A carry needs a live drop target, a swipe off the strip's axis and a successful StartCarry,
// tested in that order; if one fails, the swipe scrolls.
void KvoSelection::OnBeginScroll(const UI::SwipeEventData& ev) {
    // Across the strip a finger carries a picture away; along it, it scrolls the strip.
    if (m_dropTarget.Get() && ev.Axis() != m_axis && StartCarry(ev)) return;
    if (m_scrollable) m_scrollable->OnBeginScroll();
}

void KvoSelection::OnScroll(const UI::SwipeEventData& ev) {
    if (platform::SceneNode* copy = m_carried.Get()) {
        NodeRectExtensions::SetScaledPos(copy, ev.Delta);
        return;
    }
    if (m_scrollable) m_scrollable->OnScroll(ev.Delta);
}

void KvoSelection::OnEndScroll(const UI::SwipeEventData&) {
    if (m_carried) {
        EndCarry();
        return;
    }
    if (m_scrollable) m_scrollable->OnEndScroll();
}

}  // namespace Mirovan::Kivo
