/*
 * Keeps a current key and a current value and turns a change of either into a sprite lookup in a
 * table built at init. A matching event changes one of the two, writes it to the owner's save
 * record and renders. OnLoaded reads the same pairs back and renders them in the same way.
 * InitComponent has to come first, since it fills the table and reads the alpha and scale that
 * Reinit restores.
 */
#include "mirovan/kivo/object/arrayable/kvo_arrayable.h"

#include "mirovan/helpers/image_extensions.h"
#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

void KvoArrayable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    m_key = m_defaultKeyId;
    m_value = m_defaultValueId;
    m_collections.clear();
    for (const ArrayImageData& row : m_keyData) {
        auto [it, added] = m_collections.try_emplace(row.m_id);
        // The first of repeated ids wins: a later row or sprite of the same id is an authoring slip.
        if (!added) {
            platform::Log::Error("arrayable " + SceneNodeExt::PathOf(*this) + ": key \"" + row.m_id +
                                 "\" appears twice in m_keyData, the second row is ignored");
            continue;
        }
        for (const SpriteData& sprite : row.m_valueData)
            if (!it->second.try_emplace(sprite.m_id, sprite.m_sprite).second)
                platform::Log::Error("arrayable " + SceneNodeExt::PathOf(*this) + ": value \"" + sprite.m_id +
                                     "\" appears twice in row \"" + row.m_id + "\", the second is ignored");
    }
    // Read before a later Render(false) can apply m_onAppearAlpha, so that Reinit gets the
    // authored alpha and not the changed one.
    if (platform::ImageView* target = m_target.Get()) {
        m_originAlpha = ImageExtensions::Alpha(target);
        m_originScale = NodeRectExtensions::Scale(target->Node());
    } else {
        platform::Log::Error("arrayable " + SceneNodeExt::PathOf(*this) +
                             ": m_target names no image, it shows nothing");
    }
    Render(true);
}

void KvoArrayable::Render(bool isInit) {
    platform::ImageView* target = m_target.Get();
    if (!target) return;
    // A missing row or sprite leaves the image as it was, while m_key and m_value keep the new
    // choice. If "hat" has "red" and "shoe" has only "blue", picking "shoe" still shows the red
    // hat until "blue" is picked.
    const auto row = m_collections.find(m_key);
    if (row == m_collections.end()) return;
    const auto sprite = row->second.find(m_value);
    if (sprite == row->second.end()) return;
    target->sprite = sprite->second;
    if (isInit) return;
    if (m_maxSize > 0.f) ImageExtensions::SetMaxSize(target, m_maxSize);
    ImageExtensions::SetAlpha(target, m_onAppearAlpha);
}

// InsertPair overwrites the earlier entry, so repeated choices do not pile up in the record.
// Without an owner the choice is still shown, just not saved.
void KvoArrayable::SaveKey() {
    if (Owner())
        Owner()->ObjectData().InsertPair(
            KVData(SaveKeys::ForComponent(SaveKeys::ArrayableKey, ComponentId()), m_key));
}

bool KvoArrayable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const ArrayableEv& receiver : m_keyEvs) {
        if (!receiver.Matches(ev, scope, false)) continue;
        m_key = ev.m_eventId;
        SaveKey();
        Render(false);
        return true;
    }
    for (const ArrayableEv& receiver : m_valueEvs) {
        if (!receiver.Matches(ev, scope, false)) continue;
        m_value = ev.m_eventId;
        if (Owner())
            Owner()->ObjectData().InsertPair(
                KVData(SaveKeys::ForComponent(SaveKeys::ArrayableValue, ComponentId()), m_value));
        Render(false);
        return true;
    }
    for (size_t i = 0; i < m_selectKeyEvs.size(); ++i) {
        SelectArrayEv& list = m_selectKeyEvs[i];
        if (!list.Matches(ev, scope, false)) continue;
        m_key = list.GetSelected();
        SaveKey();
        // The number saved is the index of the list among m_selectKeyEvs, not the place within the
        // list: a match on the third list stores 2. OnLoaded finds the list by it and passes that
        // list the restored key.
        if (Owner())
            Owner()->ObjectData().InsertPair(
                KVData(SaveKeys::ForComponent(SaveKeys::ArrayableSelectKey, ComponentId()),
                       static_cast<int32_t>(i)));
        Render(false);
        return true;
    }
    return false;
}

void KvoArrayable::Reinit() {
    KvoComponentActive::Reinit();
    platform::ImageView* target = m_target.Get();
    if (!target) return;
    ImageExtensions::SetAlpha(target, m_originAlpha);
    NodeRectExtensions::SetScale(target->Node(), m_originScale);
}

void KvoArrayable::OnLoaded() {
    KvoComponentActive::OnLoaded();
    if (HasNoObject("loaded")) return;
    const SaveObjectData& data = Owner()->ObjectData();
    // Read into a copy: a missing pair empties what it is read into.
    std::string saved;
    // The key goes first, so this render may briefly pair the saved key with the default value;
    // the render after the value is read settles the final sprite.
    if (data.TryGetString(SaveKeys::ForComponent(SaveKeys::ArrayableKey, ComponentId()), saved)) {
        m_key = saved;
        Render(false);
    }
    if (data.TryGetString(SaveKeys::ForComponent(SaveKeys::ArrayableValue, ComponentId()), saved)) {
        m_value = saved;
        Render(false);
    }
    // This comes last because SetSelected needs the restored m_key. The range check covers a
    // configuration that now has fewer lists: a saved 2 with two lists left is ignored instead of
    // indexing past the end.
    int position = 0;
    if (data.TryGetInt(SaveKeys::ForComponent(SaveKeys::ArrayableSelectKey, ComponentId()), position) &&
        position >= 0 && position < static_cast<int>(m_selectKeyEvs.size()))
        m_selectKeyEvs[static_cast<size_t>(position)].SetSelected(m_key);
}

}  // namespace Mirovan::Kivo
