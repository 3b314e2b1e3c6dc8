// A play object: one thing in a play scene that the child touches. It collects the play components of
// its node and of the plain nodes beneath it, gives each a number, routes events to them,
// drives their updates with its tweens and gestures, and saves and restores its own position and parent
// with what its components wrote into its save record. It tells its save listener (the autosaver) when
// what a save would write for it may have changed. The object owns its tween chainer, gesture handler
// and save record; its components belong to their nodes.
#pragma once

#include <memory>
#include <string>

#include "mirovan/generics/componentable.h"
#include "mirovan/generics/ordered_set.h"
#include "mirovan/kivo/core/save_object_data.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "mirovan/tween/tween_fwd.h"
#include "mirovan/ui/core/gesture_handler.h"
#include "platform/scene/component.h"
#include "platform/scene/component_handle.h"
#include "platform/scene/node_rect.h"

namespace Mirovan::Kivo {

class KvoObject;

// Told once when what a save would write for an object may have changed: it moved, its parent or its
// record changed, or a component began or ended settling it. Told again only after ClearSaveMark.
class ISaveChangeListener {
public:
    virtual void SaveChanged(KvoObject& obj) = 0;

protected:
    ~ISaveChangeListener() = default;
};

class KvoObject final : public platform::Component, public platform::IRectMoveWatcher {
public:
    KvoObject();
    ~KvoObject() override;

    bool m_isSaveable = false;

    template <class V>
    void Fields(V& f) {
        f("m_isSaveable", m_isSaveable);
    }

    const std::string& ObjectId() const { return m_objectId; }
    // None once the parent's node is destroyed.
    KvoObject* Parent() const { return m_parent.Get(); }
    // The node stays where it is.
    void SetParent(KvoObject* parent) {
        m_parent.Set(parent);
        MarkSaveChanged();
    }
    bool IsInAction = false;
    bool IsDestroyed = false;
    platform::NodeRect* RootTransform() const { return m_rootTransform; }
    Generic::CComponentable<IComponent>& ComponentSystem() { return m_componentSystem; }
    const Generic::CComponentable<IComponent>& ComponentSystem() const { return m_componentSystem; }
    Tween::CTweenChainer& Tweener() { return *m_tweener; }
    UI::CGestureHandler* Gestures() const { return m_gestures.get(); }
    const SaveObjectData& ObjectData() const { return m_objectData; }
    // The record to write into: the object is marked changed for its next save, whatever is written.
    SaveObjectData& ObjectData() {
        MarkSaveChanged();
        return m_objectData;
    }
    IGameController* GameController() const { return m_gameController; }

    // The life cycle, in the order the game controller calls it.
    void Setup();
    void OnAwakeGame();
    void InitObject(Core::ISceneStarter* sceneStarter, IGameController* controller);
    void OnLoad(const SaveObjectData& data);
    void OnStartGame();
    void UpdateObject(float dt);
    void OnReceiveEvent(const BaseSenderEv& ev, EventScope scope);
    // Writes position and parent into the record and answers it (the record itself, not a copy).
    SaveObjectData& OnSave();
    // What OnSave would answer now, leaving the record as it is.
    SaveObjectData RecordToSave() const;
    // The object's node is being destroyed: it leaves its game controller's lists, with its components.
    void OnDestroy() override;
    // A component's node is being destroyed while this object stays: it leaves every list.
    void OnComponentDestroyed(IComponent* comp);
    // The game controller is going away: nothing here calls it or its autosaver again.
    void DetachFromGame() {
        m_gameController = nullptr;
        m_saveListener = nullptr;
    }

    // Who is told when what a save would write for this object may have changed (none: nobody).
    void ListenForSaveChanges(ISaveChangeListener* listener) { m_saveListener = listener; }
    // Tells the listener, once until the mark is cleared. Everything a save reads for the object that
    // changes without a write into its record or a move of its node calls this.
    void MarkSaveChanged() {
        if (m_saveMarked || !m_saveListener) return;
        m_saveMarked = true;
        m_saveListener->SaveChanged(*this);
    }
    // The listener has looked: the next change tells it again.
    void ClearSaveMark() { m_saveMarked = false; }
    bool SaveMarked() const { return m_saveMarked; }
    void RectMoved() override { MarkSaveChanged(); }

    // Whether the object's frame is now its tweens alone: no updateable component has work and no finger
    // holds its gesture handler.
    bool IsOnlyTweening() const;
    // Work arrived for one of its components: the game controller gives the object its whole frame again.
    void WakeFrames();

    // Creates the gesture handler on the object's node unless it exists.
    UI::CGestureHandler* InitGestureHandler();
    // True for the object's own parent or child, and for another child of the same parent.
    bool IsSibling(const KvoObject* other) const;

private:
    // Adds the node's own tweens and components to this object.
    void Gather(platform::SceneNode* node);
    // Where the object rests and its parent, as a save writes them into a record.
    void WriteSavedPlace(SaveObjectData& record) const;

    std::string m_objectId;
    platform::CompHandle<KvoObject> m_parent;
    platform::NodeRect* m_rootTransform = nullptr;
    Generic::CComponentable<IComponent> m_componentSystem{false};
    std::unique_ptr<Tween::CTweenChainer> m_tweener;
    std::unique_ptr<UI::CGestureHandler> m_gestures;
    SaveObjectData m_objectData;
    Generic::OrderedSet<IUpdateableComponent*> m_updateableComps;
    Generic::OrderedSet<IActiveComponent*> m_activeComps;
    // The components that may say where the object comes to rest, in component order: a save asks
    // these alone.
    Generic::OrderedSet<ISettlingComponent*> m_settlingComps;
    IGameController* m_gameController = nullptr;
    ISaveChangeListener* m_saveListener = nullptr;
    bool m_saveMarked = false;
};

// The node of an object, or none.
inline platform::SceneNode* NodeOf(const KvoObject* obj) {
    return obj ? obj->Node() : nullptr;
}

}  // namespace Mirovan::Kivo
