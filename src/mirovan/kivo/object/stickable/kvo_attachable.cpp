/*
 * Attaches the owner to another object and node when an event matches, and finds that node again
 * from the saved record. OnReceiveEvent writes the matching entry's event id into the owner's
 * data; ProvideData looks that id up in the same m_attachEvs to return the area. Changing an
 * entry's id therefore cuts off records saved under the old one.
 */
#include "mirovan/kivo/object/stickable/kvo_attachable.h"

#include "mirovan/generics/string_ext.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/core/save_object_data.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

void KvoAttachable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    const std::string owner = Owner() ? Owner()->ObjectId() : std::string("?");
    // Set-up only logs these entries: one without an area still sets the parent object in
    // OnReceiveEvent, while one naming the owner is skipped there.
    for (const AttachEv& entry : m_attachEvs) {
        if (!entry.m_parentArea.Get())
            platform::Log::Error("attachable of " + owner + ": entry " + entry.m_eventId +
                                 " has no parent area; the object keeps its node where it is");
        if (entry.m_parent.Get() && entry.m_parent.Get() == Owner())
            platform::Log::Error("attachable of " + owner + ": entry " + entry.m_eventId +
                                 " names the object itself as its parent and is ignored");
    }
}

bool KvoAttachable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !Owner()) return false;
    for (const AttachEv& entry : m_attachEvs) {
        if (!entry.Matches(ev, scope, false)) continue;
        // An object cannot be its own parent object (logged at set-up).
        if (entry.m_parent.Get() == Owner()) continue;
        const BaseSenderEv onAttached = entry.m_onAttachedEv;
        Owner()->SetParent(entry.m_parent.Get());
        if (platform::SceneNode* area = entry.m_parentArea.Get())
            Owner()->RootTransform()->Node()->SetParent(area, true);
        SaveObjectData& saved = Owner()->ObjectData();
        // The stick component removes StickToOther and writes ColliderArea; doing the reverse here
        // leaves the record with just the latest placement.
        saved.RemovePair(SaveKeys::ColliderArea);
        saved.InsertPair(KVData(SaveKeys::StickToOther, entry.m_eventId));
        BroadcastEvent(onAttached);
        return true;
    }
    return false;
}

std::optional<ParentAreaData> KvoAttachable::ProvideData(const SaveObjectData& data) {
    if (!Owner() || !StringExt::IsEqual(data.id, Owner()->ObjectId())) return std::nullopt;
    std::string attachedBy;
    if (!data.TryGetString(SaveKeys::StickToOther, attachedBy)) return std::nullopt;
    for (const AttachEv& entry : m_attachEvs) {
        if (!StringExt::IsEqual(entry.m_eventId, attachedBy)) continue;
        // The first entry with the saved id decides; a later one with the same id is not tried,
        // even when this area has gone.
        if (!entry.m_parentArea.Get()) return std::nullopt;
        return ParentAreaData{entry.m_parentArea.Get()};
    }
    return std::nullopt;
}

}  // namespace Mirovan::Kivo
