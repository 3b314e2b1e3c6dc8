// A pool of play objects already placed in the scene: each matching event releases (shows) the next one
// still in the pool, in list order. A released object that a bin has destroyed is taken back the frame
// after and put back where it started. Which objects are out is kept in the owner's save record as
// "pool_release<id>" pairs, one per released object, and restored without events. The pool owns its
// slots; the objects in them belong to the scene.
#pragma once

#include <vector>

#include "mirovan/kivo/object/core/event_records.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "mirovan/kivo/object/poolable/pool_item_data.h"

namespace Mirovan::Kivo {

class KvoPoolable : public KvoComponentActive, public IUpdateableComponent {
public:
    std::vector<PoolableEv> m_poolEvs;
    std::vector<PoolItemData> m_items;
    bool m_hasRetainEv = false;
    PoolableSenderEv m_retainEv;
    bool m_hasRunOutEv = false;
    PoolableSenderEv m_runOutEv;
    bool m_showOnStart = false;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_poolEvs", m_poolEvs);
        f("m_items", m_items);
        f("m_hasRetainEv", m_hasRetainEv);
        f("m_retainEv", m_retainEv);
        f("m_hasRunOutEv", m_hasRunOutEv);
        f("m_runOutEv", m_runOutEv);
        f("m_showOnStart", m_showOnStart);
    }

    // Captures every slot's starting place and shows or hides its object by m_showOnStart.
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // The first matching pool receiver releases one object.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    // Releases, without events, the objects the save record names.
    void OnLoaded() override;
    // Takes back every released object marked destroyed, whether or not the pool is active.
    void UpdateComponent(float dt) override;

    // Releases the first object still in the pool, if any (what a matching event does).
    void ReleaseItem();
    // Releases that object, when it is in the pool; false otherwise.
    bool ReleaseItem(KvoObject* item);
    // Takes a released object back at once, as if it had been destroyed; false when the object is not
    // out of this pool. A strip uses it to put a toy let go over it back into its place.
    bool RetainItem(KvoObject* item);
    // The slot holding the object, or none.
    const PoolItemData* SlotOf(const KvoObject* item) const;

private:
    void ReleaseSlot(PoolItemData& slot);
    void TakeBack(PoolItemData& slot);
    std::string ReleaseKey() const;
};

}  // namespace Mirovan::Kivo
