/*
 * Answers clone and undo events by moving image handles between two stacks, m_items for hidden
 * images and m_released for shown ones. InitComponent fills the hidden stack through BuildSlots.
 * OnReceiveEvent then pops a live handle from one stack, flips its node's active state and pushes
 * it onto the other. Set-up has to come first, since until then both stacks are empty and an event
 * can show nothing.
 */
#include "mirovan/kivo/object/cloneable/kvo_cloneable.h"

#include <algorithm>

#include "platform/content/component_registry.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

namespace {

// Pops the top entry whose image still exists; a copy deleted by something else is passed over.
platform::ImageView* PopLive(std::vector<platform::CompHandle<platform::ImageView>>& stack) {
    while (!stack.empty()) {
        // The entry is popped before it is tested, so a dead handle is dropped for good and never
        // met again. Null means the stack ran out, which the callers take as nothing to show or
        // hide.
        platform::ImageView* image = stack.back().Get();
        stack.pop_back();
        if (image) return image;
    }
    return nullptr;
}

}  // namespace

void KvoCloneable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    // Needed for a repeated set-up: emplace keeps an existing entry, so old sprites would win and
    // each id would be reported as listed twice.
    m_sprites.clear();
    for (const SpriteData& data : m_spriteData)
        if (!m_sprites.emplace(data.m_id, data.m_sprite).second)
            platform::Log::Error("cloneable " + Node()->Path() + ": sprite id " + data.m_id +
                                 " is listed twice in m_spriteData, the first is used; give each id once");
    BuildSlots();
}

void KvoCloneable::BuildSlots() {
    m_items.clear();
    m_released.clear();
    // With no slots wanted the template keeps the state the scene gave it; it is not hidden here.
    if (m_maxCount <= 0) return;
    platform::ImageView* reference = m_reference.Get();
    platform::SceneNode* area = m_cloneArea.Get();
    if (!reference) {
        platform::Log::Error("cloneable " + Node()->Path() +
                             ": m_reference names no image, nothing is cloned; point it at the template");
        return;
    }
    int32_t count = m_maxCount;
    if (count > kMaxSlots) {
        platform::Log::Error("cloneable " + Node()->Path() + ": m_maxCount " + std::to_string(count) +
                             " is above " + std::to_string(kMaxSlots) + ", only " +
                             std::to_string(kMaxSlots) + " slots are made");
        count = kMaxSlots;
    }
    platform::SceneNode* templateNode = reference->Node();
    // Copies under the template itself would be copied again with it, each one doubling the next.
    if (count > 1 && (!area || area == templateNode || templateNode->IsAncestorOf(area))) {
        platform::Log::Error("cloneable " + Node()->Path() + ": m_cloneArea " +
                             (area ? "lies inside the template" : "names no node") +
                             ", only the template is shown; give the copies a parent outside the template");
        count = 1;
    }
    const auto& registry = platform::ComponentRegistry::Global();
    // Slot 0 is the template itself, hidden before the first copy is made from it. With a count of
    // 3 the stack ends as template, copy 1, copy 2, so the first clone event shows copy 2 and the
    // template comes last.
    for (int32_t i = 0; i < count; ++i) {
        platform::ImageView* image = reference;
        if (i > 0) {
            platform::SceneNode* copy = platform::Instantiate(*templateNode, area, false, registry);
            copy->SetName(templateNode->Name() + std::to_string(i));
            image = copy ? copy->GetComponent<platform::ImageView>() : nullptr;
            if (!image) continue;
        }
        image->Node()->SetActive(false);
        m_items.emplace_back(image);
    }
}

void KvoCloneable::PlaceAt(platform::SceneNode& copy, const DropSenderEv& drop) {
    platform::NodeRect& rect = copy.Rect();
    const platform::SceneNode* parent = copy.Parent();
    // Screen pixels per unit of the copy's parent, along its own axes.
    const platform::Vec3 parentScale = parent ? parent->Rect().LossyScale() : platform::Vec3{1.f, 1.f, 1.f};
    const platform::Vec3 own = rect.LocalScale();
    // The size delta is multiplied by both scales on screen, so they are divided out: a drop 300
    // pixels wide under a parent scale of 2 and an own scale of 0.75 gives 300 / 1.5 = 200. A zero
    // or negative scale keeps the old size, which avoids dividing by zero, and only the position
    // is set.
    if (parentScale.x > 0.f && parentScale.y > 0.f && own.x > 0.f && own.y > 0.f)
        rect.SetSizeDelta(
            {drop.m_worldSize.x / (parentScale.x * own.x), drop.m_worldSize.y / (parentScale.y * own.y)});
    rect.SetWorldPosition(drop.m_worldPosition);
}

bool KvoCloneable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    KvoComponentActive::OnReceiveEvent(ev, scope);
    // Tested after the base class has seen the event, so the state it leaves decides whether this
    // same event is answered.
    if (!IsActive()) return false;
    for (const BaseReceiverEv& receiver : m_cloneEvs) {
        if (!receiver.Matches(ev, scope, false)) continue;
        if (platform::ImageView* image = PopLive(m_items)) {
            // Sprites are found by the event's name, letter case included; an unknown name shows none.
            const auto it = m_sprites.find(ev.m_eventId);
            image->sprite = it != m_sprites.end() ? it->second : std::string();
            if (const auto* drop = dynamic_cast<const DropSenderEv*>(&ev); drop && m_placeAtDrop)
                PlaceAt(*image->Node(), *drop);
            image->Node()->SetActive(true);
            m_released.emplace_back(image);
        }
        // The event counts as matched even when no hidden image is left. Returning here also keeps
        // it from the undo receivers.
        return true;
    }
    bool matched = false;
    // There is no early return: two receivers matching one event hide two clones. A hidden image
    // goes on top of m_items, so the next clone event shows that same image again.
    for (const BaseReceiverEv& receiver : m_undoEvs) {
        if (!receiver.Matches(ev, scope, false)) continue;
        matched = true;
        if (platform::ImageView* image = PopLive(m_released)) {
            image->Node()->SetActive(false);
            m_items.emplace_back(image);
        }
    }
    return matched;
}

}  // namespace Mirovan::Kivo
