/*
 * Hands out objects already placed in a scene, one per matching event, and puts them back after
 * they are destroyed. Events and direct calls both release through ReleaseSlot, and both ways back
 * go through TakeBack, so a slot's flag, the owner's save record and the broadcasts change
 * together in those two. OnLoaded is the exception: it sets slots from the record and bypasses
 * ReleaseSlot. InitComponent has to come first, because it captures the places that TakeBack
 * restores.
 */
#include "mirovan/kivo/object/poolable/kvo_poolable.h"

#include <string>

#include "mirovan/generics/string_ext.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

std::string KvoPoolable::ReleaseKey() const {
    // The component's id is part of the key, so pools with different ids under one owner keep
    // separate lists.
    return SaveKeys::ForComponent(SaveKeys::PoolableRelease, ComponentId());
}

void KvoPoolable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    for (size_t i = 0; i < m_items.size(); ++i) {
        PoolItemData& slot = m_items[i];
        platform::SceneNode* node = NodeOf(slot.m_item.Get());
        if (!node) {
            platform::Log::Error("pool " + Node()->Path() + ": m_items[" + std::to_string(i) +
                                 "] holds no play object, the slot is never released; point m_item at an "
                                 "object of the scene");
            continue;
        }
        slot.InitPoolItem();
        node->SetActive(m_showOnStart);
    }
}

// True means that a pool receiver matched, even if no object was left to release. The first match
// ends the search, so one event releases at most one object.
bool KvoPoolable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const PoolableEv& receiver : m_poolEvs) {
        if (!receiver.Matches(ev, scope, false)) continue;
        ReleaseItem();
        return true;
    }
    return false;
}

void KvoPoolable::ReleaseItem() {
    // With the first slot out, the second slot's object deleted and the third still in, the third
    // is released. The search restarts at the front each time, so an object taken back goes out
    // again before later ones.
    for (PoolItemData& slot : m_items) {
        // A slot whose object has been deleted has nothing left to show.
        if (slot.IsReleased() || !slot.m_item.Get()) continue;
        ReleaseSlot(slot);
        break;
    }
    // Only a pool configured without any slot runs out; one whose objects are all out stays quiet.
    if (m_items.empty() && m_hasRunOutEv) BroadcastEvent(m_runOutEv);
}

void KvoPoolable::OnLoaded() {
    KvoComponentActive::OnLoaded();
    if (HasNoObject("loaded")) return;
    SaveObjectData& record = Owner()->ObjectData();
    const std::string key = ReleaseKey();
    for (const std::string& id : record.GetStrings(key)) {
        bool named = false;
        for (PoolItemData& slot : m_items) {
            const KvoObject* item = slot.m_item.Get();
            if (!item || !StringExt::IsEqual(item->ObjectId(), id)) continue;
            named = true;
            // Calls the slot directly because the pair is already in the record; ReleaseSlot would
            // add it again and broadcast. The check makes an id listed twice harmless.
            if (!slot.IsReleased()) slot.Release();
        }
        // An id that no longer names an object of the pool would otherwise be saved again forever.
        if (!named) record.RemovePairWithValue(key, id);
    }
}

void KvoPoolable::UpdateComponent(float dt) {
    (void)dt;
    for (PoolItemData& slot : m_items) {
        KvoObject* item = slot.m_item.Get();
        if (!item || !item->IsDestroyed || !slot.IsReleased()) continue;
        // Cleared here because a flag left set would make the first update after the next release
        // take the object straight back.
        item->IsDestroyed = false;
        item->MarkSaveChanged();
        TakeBack(slot);
    }
}

bool KvoPoolable::ReleaseItem(KvoObject* item) {
    for (PoolItemData& slot : m_items) {
        // The null test matters: a null argument would otherwise equal the reference of a slot
        // whose object is gone.
        if (!item || slot.m_item.Get() != item || slot.IsReleased()) continue;
        ReleaseSlot(slot);
        return true;
    }
    return false;
}

// The slot must hold a live object, which both callers have checked; the record line below reads
// its id without a further test.
void KvoPoolable::ReleaseSlot(PoolItemData& slot) {
    slot.Release();
    // Out it comes in front of whatever stands where it appears, as a dragged object is lifted to the front.
    if (KvoObject* item = slot.m_item.Get())
        if (platform::SceneNode* node = item->RootTransform() ? item->RootTransform()->Node() : nullptr)
            node->SetAsLastSibling();
    // Written before the event goes out: a receiver that leaves the scene saves the record at once.
    if (Owner()) Owner()->ObjectData().AddPairWithValue(ReleaseKey(), slot.m_item.Get()->ObjectId());
    if (m_gameController) m_gameController->NotePlayChanged();
    BroadcastEvent(slot.m_onReleaseEv);
}

bool KvoPoolable::RetainItem(KvoObject* item) {
    for (PoolItemData& slot : m_items) {
        if (!item || slot.m_item.Get() != item || !slot.IsReleased()) continue;
        TakeBack(slot);
        return true;
    }
    return false;
}

const PoolItemData* KvoPoolable::SlotOf(const KvoObject* item) const {
    for (const PoolItemData& slot : m_items)
        if (item && slot.m_item.Get() == item) return &slot;
    return nullptr;
}

// Needs a live object too. The save pair goes before the retain event, so a receiver that saves at
// once records the object as back in the pool. Without a controller or main root the fallback is
// null.
void KvoPoolable::TakeBack(PoolItemData& slot) {
    KvoObject* item = slot.m_item.Get();
    platform::SceneNode* fallback =
        m_gameController && m_gameController->MainRoot() ? m_gameController->MainRoot()->Node() : nullptr;
    slot.Retain(m_showOnStart, fallback);
    if (Owner()) Owner()->ObjectData().RemovePairWithValue(ReleaseKey(), item->ObjectId());
    if (m_gameController) m_gameController->NotePlayChanged();
    if (m_hasRetainEv) BroadcastEvent(m_retainEv);
}

}  // namespace Mirovan::Kivo
