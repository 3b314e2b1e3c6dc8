#include "mirovan/kivo/object/selection/kvo_selection.h"

#include <cmath>
#include <limits>

#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/ui/core/gesture_handler.h"
#include "platform/content/component_registry.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

KvoSelection::KvoSelection() = default;
KvoSelection::~KvoSelection() = default;

void KvoSelection::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    m_selectionArea = &Node()->Rect();
    m_scrollable = std::make_unique<UI::CScrollable>(m_selectionArea, m_axis, m_limit);
    if (KvoObject* owner = GestureOwner("selection", "tapped")) {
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
}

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

void KvoSelection::OnTap(platform::Vec2 pos) {
    if (m_items.empty() || !m_selectionArea) return;
    // Screen pixels are world space: the tap and every item measured in the strip's own space.
    const platform::Affine2 toStrip = m_selectionArea->WorldTransform().Inverse();
    const platform::Vec2 point = toStrip.Apply(pos);
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < m_items.size(); ++i) {
        platform::SceneNode* item = m_items[i].Get();
        if (!item) continue;
        const platform::Vec2 d = toStrip.Apply(item->Rect().WorldPosition()) - point;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y);
        // Strictly nearer only: a tie keeps the lower index.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (!m_hasSelectedEv) return;
    BaseSenderEv selected(m_onSelectedEv);
    selected.m_eventId += std::to_string(best + 1);
    BroadcastEvent(selected);
}

void KvoSelection::OnBeginScroll(const UI::SwipeEventData&) {
    if (m_scrollable) m_scrollable->OnBeginScroll();
}

void KvoSelection::OnScroll(const UI::SwipeEventData& ev) {
    if (m_scrollable) m_scrollable->OnScroll(ev.Delta);
}

void KvoSelection::OnEndScroll(const UI::SwipeEventData&) {
    if (m_scrollable) m_scrollable->OnEndScroll();
}

}  // namespace Mirovan::Kivo
