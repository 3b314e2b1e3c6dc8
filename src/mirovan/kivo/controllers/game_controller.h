// The scene controller of a play scene: finds the scene's play objects, runs their life cycle, owns
// the scene's component controllers, routes events between objects with their scope, answers lookups,
// saves and restores the scene's play state and leaves for another scene. Lives as long as its scene.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "mirovan/core/system.h"
#include "mirovan/generics/ordered_set.h"
#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "mirovan/tween/core/tween_batch.h"
#include "platform/component.h"
#include "platform/display.h"
#include "platform/fields.h"

namespace Mirovan::Serialization {
class GamePersisters;
}

namespace Mirovan::Kivo {

class KvoObject;
class KvoSystem;
class KvoPersister;

class KvoGameController : public platform::Component, public Core::ISceneController, public IGameController {
public:
    KvoGameController();
    ~KvoGameController() override;

    std::string m_screenId;
    platform::NodeRef m_mainScreen;
    platform::NodeRef m_objectRoot;
    platform::NodeRef m_layerGroup;
    // The part of the scene that the child plays in (the room's picture); free-standing objects are kept
    // where it shows on the screen. None: the whole screen.
    platform::NodeRef m_playArea;

    template <class V>
    void Fields(V& f) {
        f("m_screenId", m_screenId);
        f("m_mainScreen", m_mainScreen);
        f("m_objectRoot", m_objectRoot);
        f("m_layerGroup", m_layerGroup);
        f("m_playArea", m_playArea);
    }

    void InitSceneController(Core::ISceneStarter* sceneStarter) override;
    void StartSceneController(Core::ISceneStarter* sceneStarter) override;
    void UpdateSceneController(float dt) override;

    platform::NodeRect* MainRoot() const override;
    void RetainComponent(IComponent* comp) override;
    void OnComponentProcessed(IComponentController* processor, IComponent* comp) override;
    void BeginComponentInteraction(KvoObject* obj) override;
    void ProcessComponentInteraction(KvoObject* obj) override;
    void BroadcastEvent(KvoObject* obj, const BaseSenderEv& ev) override;
    void NotePlayChanged() override;
    void ToScene(const std::string& sceneId) override;
    KvoObject* GetObjectById(const std::string& id) const override;
    void OnObjectDestroyed(KvoObject* obj) override;
    void OnObjectFrameChanged(KvoObject*) override { m_frameDirty = true; }
    void OnComponentDestroyed(IComponent* comp) override;
    // The controller's node goes (with its scene, mostly): the objects that stay never call it again.
    void OnDestroy() override;
    const std::vector<IDataProvider<>*>& DataProviders() const override { return m_dataProviders; }
    platform::SceneNode* PlayArea() const { return m_playArea.Get(); }

    // A change is saved once play has been quiet this long, and never later than kAutosaveLongest after it:
    // a burst of changes is one write, and a child's play survives the app being ended.
    static constexpr float kAutosaveQuiet = 0.2f;
    static constexpr float kAutosaveLongest = 0.5f;
    // Falls and bounces move objects without a change being noted: this often, the state is compared
    // with the last one saved and written when it differs, so the file is never more than this behind.
    static constexpr float kAutosaveCheck = 0.5f;

    // Writes every saveable object's record and has every persister write its file (waiting for the
    // disk); false when a file could not be written.
    bool Save();
    // Writes the records and only the play-state file, on the serializer's background thread.
    void AutoSave();
    bool AutoSavePending() const { return m_changeAge >= 0.f; }
    // The text of the play-state file as a save now would write it, without saving or touching what is
    // pending (a test's record of the state frame by frame).
    std::string PlayStateText() const;

    // The registered objects in registration order.
    const std::vector<std::pair<std::string, KvoObject*>>& Objects() const { return m_objects; }
    const Generic::OrderedSet<KvoObject*>& SaveableObjects() const { return m_saveableObjects; }
    const std::vector<std::unique_ptr<IComponentController>>& Controllers() const { return m_controllers; }
    template <class T>
    T* GetComponentController() const {
        for (const auto& c : m_controllers)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

private:
    void Load();
    // Every saveable object's record into the persister.
    void StoreRecords();
    // What a save now would write for this scene's objects, in registration order.
    std::vector<SaveObjectData> CurrentRecords() const;
    // Tells the records apart (to see a change, not to store).
    static size_t KeyOf(const std::vector<SaveObjectData>& records);

    std::vector<std::pair<std::string, KvoObject*>> m_objects;
    std::unordered_map<std::string, KvoObject*> m_objectIndex;
    Generic::OrderedSet<KvoObject*> m_saveableObjects;
    std::vector<std::unique_ptr<IComponentController>> m_controllers;
    std::vector<IDataProvider<>*> m_dataProviders;
    KvoSystem* m_kvoSystem = nullptr;
    Serialization::GamePersisters* m_persisters = nullptr;
    KvoPersister* m_persister = nullptr;
    // Seconds since the first unsaved change and since the last one; negative when all is saved.
    float m_changeAge = -1.f;
    float m_quietFor = 0.f;
    float m_sinceCheck = 0.f;
    // KeyOf the records last saved.
    size_t m_savedStateHash = 0;
    // Where the registered objects' players keep their running moves between the frames that only
    // interpolate them; each player still advances at its object's place in the frame.
    Tween::TweenBatch m_tweenBatch;
    // Per registered object, in m_objects order: whether its whole frame is its player's update (no
    // updateable component has work, no finger holds it), and then its player's batch slot (else none).
    // Built again after any change or wake (m_frameDirty); an object that had work is looked at again after
    // its own update. The loop reads these instead of each object.
    std::vector<Tween::TweenBatch::Noted> m_frameSlots;
    std::vector<bool> m_frameResting;
    bool m_frameDirty = true;
    void UpdateObjects(float dt);
    void NoteFrameSlot(size_t i);
    void NoteFrameSlots();
};

// Fits a play scene's layout to very wide screens.
class KvoScreenController : public platform::Component, public Core::ISceneController {
public:
    platform::CompRef<platform::ScreenScaler> m_mainScreenScaler;
    int32_t m_screenModeIphoneX = 1;
    platform::CompRef<platform::ClipMask> m_mainMask;

    template <class V>
    void Fields(V& f) {
        f("m_mainScreenScaler", m_mainScreenScaler);
        f("m_screenModeIphoneX", m_screenModeIphoneX);
        f("m_mainMask", m_mainMask);
    }

    void InitSceneController(Core::ISceneStarter* sceneStarter) override;
    void StartSceneController(Core::ISceneStarter*) override {}
    void UpdateSceneController(float) override {}
};

// Creates the component controllers that exist, in their fixed order (collision, ground, destruction,
// layering, drawing).
std::vector<std::unique_ptr<IComponentController>> CreateComponentControllers(KvoGameController& controller);

}  // namespace Mirovan::Kivo
