#include "mirovan/kivo/object/gestures/strip_slots.h"

#include <algorithm>
#include <cmath>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/gestures/kvo_draggable.h"
#include "mirovan/kivo/object/gestures/kvo_scrollable.h"
#include "mirovan/kivo/object/groundable/gravity_interfaces.h"
#include "mirovan/kivo/object/poolable/kvo_poolable.h"
#include "mirovan/tween/core/easing.h"
#include "mirovan/tween/tweens.h"
#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"

namespace Mirovan::Kivo {

namespace {

using NRE = NodeRectExtensions;

// Seconds of the glide that takes a toy off the strip.
constexpr float kGlideAwayTime = 0.2f;
// Screen pixels left between a toy moved off the strip and the strip's upper edge.
constexpr float kClearGap = 4.f;

struct Box {
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
};

// In screen pixels, through every scale on the way: a grown toy covers what it shows. The box is the
// rectangle as if unturned, so that a toy wobbling next to the strip does not reach into it.
Box WorldBox(const platform::SceneNode& node) {
    const auto c = node.Rect().WorldCorners();
    const platform::Vec2 centre = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
    const platform::Vec2 e1 = c[1] - c[0];
    const platform::Vec2 e2 = c[3] - c[0];
    // The edge that runs more sideways is the width.
    const bool firstIsWidth = std::fabs(e1.x) > std::fabs(e2.x);
    const float halfW = (firstIsWidth ? e1 : e2).Length() * 0.5f;
    const float halfH = (firstIsWidth ? e2 : e1).Length() * 0.5f;
    return Box{centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH};
}

bool Contains(const Box& b, platform::Vec2 p) {
    return p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY;
}

// Edges that only touch do not count: a toy put right above the strip is off it.
bool Overlaps(const Box& a, const Box& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

}  // namespace

StripSlots::StripSlots(KvoScrollable& strip) : m_strip(strip) {}
StripSlots::~StripSlots() = default;

const StripSlotData* StripSlots::SlotOf(const KvoObject* object) const {
    if (!object) return nullptr;
    for (const StripSlotData& slot : m_strip.m_slots) {
        if (slot.m_item.Get() == object) return &slot;
        if (const KvoPoolable* pool = slot.m_spares.Get(); pool && pool->SlotOf(object)) return &slot;
    }
    return nullptr;
}

float StripSlots::LiftScaleOf(const KvoObject* object) const {
    const StripSlotData* slot = SlotOf(object);
    return slot && slot->m_liftScale > 0.f ? slot->m_liftScale : 1.f;
}

void StripSlots::Update(float dt) {
    const bool started = m_started;
    m_started = true;
    SizeItems(started);
    AdvanceGrowths(dt);
    AdvanceGlides(dt);
    if (m_strip.m_keepClear && MayNeedClearing()) ClearStrip();
    FillSlots();
}

void StripSlots::SizeItems(bool started) {
    const auto& cells = m_strip.Cells();
    m_wasInStrip.resize(cells.size(), true);
    for (size_t i = 0; i < cells.size(); ++i) {
        const bool inStrip = cells[i]->IsListenerAdded();
        const bool wasInStrip = m_wasInStrip[i];
        m_wasInStrip[i] = inStrip;
        platform::SceneNode* node = NodeOf(cells[i]->Object());
        // Only the toys of a place change size; other objects of a strip are left as they are.
        if (!node || !SlotOf(cells[i]->Object())) continue;
        const platform::Vec2 stripSize = cells[i]->StripSize();
        // However it came back (put back, out of a pool, grown back after a bin), it fits its place.
        if (inStrip) {
            if (NRE::Size(node) != stripSize) NRE::SetSize(node, stripSize);
            continue;
        }
        const platform::Vec2 roomSize = stripSize * LiftScaleOf(cells[i]->Object());
        // Out of the strip when the scene starts (the saved play put it in the room): room size at once.
        if (!started) {
            NRE::SetSize(node, roomSize);
            continue;
        }
        if (!wasInStrip || roomSize == stripSize) continue;
        m_growths.push_back(Growth{i, NRE::Size(node), roomSize});
    }
}

void StripSlots::AdvanceGrowths(float dt) {
    const float duration = m_strip.m_liftDuration;
    const auto& cells = m_strip.Cells();
    std::erase_if(m_growths, [&](Growth& g) {
        platform::SceneNode* node = g.cell < cells.size() ? NodeOf(cells[g.cell]->Object()) : nullptr;
        if (!node || cells[g.cell]->IsListenerAdded()) return true;
        g.elapsed += dt;
        const float t = duration > 0.f ? std::min(g.elapsed / duration, 1.f) : 1.f;
        const float k = Tween::CEasings::GetEasing(t, static_cast<int32_t>(Tween::Easing::OutBack));
        NRE::SetSize(node, g.from + (g.to - g.from) * k);
        return t >= 1.f;
    });
}

void StripSlots::AdvanceGlides(float dt) {
    std::erase_if(m_glides, [&](Glide& g) {
        KvoObject* object = g.object.Get();
        if (!object) return true;
        if (g.tween->UpdateTween(dt)) return false;
        object->IsInAction = false;
        Settled(*object);
        return true;
    });
}

bool StripSlots::MayNeedClearing() {
    IGameController* controller = m_strip.Owner() ? m_strip.Owner()->GameController() : nullptr;
    platform::SceneNode* band = NodeOf(m_strip.Owner());
    platform::World* world = band ? band->GetWorld() : nullptr;
    if (!controller || !world) return true;
    const Box strip = WorldBox(*band);
    const platform::Vec2 min{strip.minX, strip.minY}, max{strip.maxX, strip.maxY};
    const bool changed = !m_seen || controller->PlayChanges() != m_seenPlayChanges ||
                         world->TreeChanges() != m_seenTreeChanges || min != m_seenStripMin ||
                         max != m_seenStripMax;
    m_seen = true;
    m_seenPlayChanges = controller->PlayChanges();
    m_seenTreeChanges = world->TreeChanges();
    m_seenStripMin = min;
    m_seenStripMax = max;
    return changed;
}

void StripSlots::ClearStrip() {
    IGameController* controller = m_strip.Owner() ? m_strip.Owner()->GameController() : nullptr;
    platform::SceneNode* band = NodeOf(m_strip.Owner());
    platform::NodeRect* root = controller ? controller->MainRoot() : nullptr;
    if (!band || !root) return;
    const Box strip = WorldBox(*band);
    // A copy: putting a toy back takes it out of the root's children.
    std::vector<KvoObject*> resting;
    for (const auto& child : root->Node()->Children()) {
        KvoObject* object = child->GetComponent<KvoObject>();
        // Only what the child can move, and only once it has come to rest (not in a finger, falling,
        // gliding or being swallowed).
        if (!object || object->IsInAction || object->IsDestroyed || !child->ActiveInHierarchy()) continue;
        if (!object->ComponentSystem().GetComponent<KvoDraggable>()) continue;
        // Still landing or bouncing: the fall has the last word on where it rests.
        if (const IGravityable* g = object->ComponentSystem().GetComponent<IGravityable>();
            g && g->ShouldFall())
            continue;
        if (Overlaps(WorldBox(*child), strip)) resting.push_back(object);
    }
    for (KvoObject* object : resting) {
        const Box box = WorldBox(*NodeOf(object));
        // Let go with its middle over the strip, a toy of the strip goes back in; only reaching into it,
        // or from elsewhere, it is moved up out of the way.
        if (m_strip.CellOf(object) &&
            Contains(strip, {(box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f}))
            PutBack(*object);
        else
            GlideAway(*object, strip.maxY - box.minY + kClearGap);
    }
    if (!resting.empty()) controller->NotePlayChanged();
}

void StripSlots::PutBack(KvoObject& object) {
    // A fresh toy goes back into its pool; the place's own toy into its place, at icon size.
    const StripSlotData* slot = SlotOf(&object);
    if (!slot || !slot->m_spares.Get() || !slot->m_spares.Get()->RetainItem(&object))
        if (ScrollableCell* cell = m_strip.CellOf(&object)) cell->GoHome(NodeOf(m_strip.Owner()));
    Settled(object);
}

void StripSlots::Settled(KvoObject& object) {
    // As after a return from a bin: no fall, collision or layer task of the old place goes on.
    IGameController* controller = object.GameController();
    if (IComponent* any = object.ComponentSystem().GetComponent<KvoDraggable>(); controller && any)
        controller->OnComponentProcessed(nullptr, any);
}

void StripSlots::GlideAway(KvoObject& object, float up) {
    platform::SceneNode* node = NodeOf(&object);
    platform::NodeRect& rect = node->Rect();
    // The place in the parent's space that lies `up` pixels higher on screen.
    const platform::Vec2 from = rect.AnchoredPosition();
    rect.SetWorldPosition(rect.WorldPosition() + platform::Vec2{0.f, up});
    const platform::Vec2 to = rect.AnchoredPosition();
    rect.SetAnchoredPosition(from);
    auto tween = std::make_unique<Tween::CTweenMove>(node, to, kGlideAwayTime, Tween::Easing::OutQuad,
                                                     Tween::TargetType::NodeRect);
    tween->Play();
    object.IsInAction = true;
    m_glides.push_back(Glide{platform::CompHandle<KvoObject>(&object), std::move(tween)});
}

bool StripSlots::StandsInStrip(const KvoObject* object) const {
    const ScrollableCell* cell = m_strip.CellOf(object);
    const platform::SceneNode* node = NodeOf(object);
    // A toy growing back into its place after a bin counts: the place is taken.
    return cell && node && node->ActiveSelf() && cell->IsListenerAdded() && !object->IsInAction;
}

void StripSlots::FillSlots() {
    const auto& slots = m_strip.m_slots;
    if (m_homes.empty()) {
        // Taken on the first frame, before any toy has left its place.
        for (const StripSlotData& slot : slots) {
            Home home;
            if (platform::SceneNode* node = NodeOf(slot.m_item.Get())) {
                home.parent = node->Parent() ? node->Parent()->Handle() : platform::NodeHandle{};
                home.pos = node->Rect().AnchoredPosition();
                home.size = node->Rect().Size();
                if (auto* image = node->GetComponent<platform::ImageView>()) home.sprite = image->sprite;
            }
            m_homes.push_back(std::move(home));
        }
        m_outlines.resize(slots.size());
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        const StripSlotData& slot = slots[i];
        KvoPoolable* pool = slot.m_spares.Get();
        std::vector<KvoObject*> standing;
        if (KvoObject* item = slot.m_item.Get(); StandsInStrip(item)) standing.push_back(item);
        bool spareLeft = false;
        if (pool)
            for (const PoolItemData& spare : pool->m_items) {
                KvoObject* object = spare.m_item.Get();
                if (spare.IsReleased() && StandsInStrip(object)) standing.push_back(object);
                if (object && !spare.IsReleased()) spareLeft = true;
            }
        ShowOutline(i, standing.empty() && !spareLeft);
        if (!pool) continue;
        if (standing.empty()) {
            pool->ReleaseItem();
            continue;
        }
        // The place's own toy is kept before a fresh one; the others go back into the pool.
        for (size_t i = 1; i < standing.size(); ++i) pool->RetainItem(standing[i]);
    }
}

void StripSlots::ShowOutline(size_t slot, bool show) {
    if (slot >= m_outlines.size() || slot >= m_homes.size()) return;
    platform::SceneNode* outline = m_outlines[slot].Get();
    if (!outline) {
        const Home& home = m_homes[slot];
        platform::SceneNode* parent = home.parent.Get();
        if (!show || !parent || home.sprite.empty()) return;
        outline = parent->CreateChild("Outline" + std::to_string(slot));
        outline->Rect().SetSizeDelta(home.size);
        outline->Rect().SetAnchoredPosition(home.pos);
        auto* image = outline->AddComponent<platform::ImageView>();
        image->sprite = home.sprite;
        // A pale shadow of the toy: it says "a toy lives here" without looking like one to pick up.
        image->color = {0.35f, 0.4f, 0.5f, 0.3f};
        image->pointerTarget = false;
        outline->SetAsFirstSibling();
        m_outlines[slot] = outline->Handle();
    }
    if (outline->ActiveSelf() != show) outline->SetActive(show);
}

}  // namespace Mirovan::Kivo
