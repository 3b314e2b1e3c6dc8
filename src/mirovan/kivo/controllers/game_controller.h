// The scene controller of a play scene. It runs the life cycle of the objects below its main screen,
// owns the component controllers, routes every event to every object with its scope, finds objects and
// data providers, writes the scene's records on a save and loads another scene on the way out. When play
// is written unasked is its autosaver's business; how the objects' frames run, its frame scheduler's.
// Lives as long as its scene.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "mirovan/core/system.h"
#include "mirovan/generics/ordered_set.h"
#include "mirovan/kivo/controllers/autosaver.h"
#include "mirovan/kivo/controllers/object_frame_scheduler.h"
#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"
#include "platform/scene/display.h"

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
    uint64_t PlayChanges() const override { return m_playChanges; }
    void ToScene(const std::string& sceneId) override;
    KvoObject* GetObjectById(const std::string& id) const override;
    void OnObjectDestroyed(KvoObject* obj) override;
    void OnObjectFrameChanged(KvoObject*) override { m_frames.Changed(); }
    void OnComponentDestroyed(IComponent* comp) override;
    // The controller's node goes (with its scene, mostly): the objects that stay never call it again.
    void OnDestroy() override;
    const std::vector<IDataProvider<>*>& DataProviders() const override { return m_dataProviders; }
    platform::SceneNode* PlayArea() const { return m_playArea.Get(); }

    // Writes every saveable object's record and has every persister write its file (waiting for the
    // disk); false when a file could not be written.
    bool Save();
    bool AutoSavePending() const { return m_autosaver.Pending(); }
    KvoAutosaver& Autosaver() { return m_autosaver; }
    // The text of the play-state file as a save now would write it, without saving or touching what is
    // pending (a test's record of the state frame by frame).
    std::string PlayStateText() const { return m_autosaver.PlayStateText(); }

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

    std::vector<std::pair<std::string, KvoObject*>> m_objects;
    std::unordered_map<std::string, KvoObject*> m_objectIndex;
    Generic::OrderedSet<KvoObject*> m_saveableObjects;
    std::vector<std::unique_ptr<IComponentController>> m_controllers;
    std::vector<IDataProvider<>*> m_dataProviders;
    KvoSystem* m_kvoSystem = nullptr;
    Serialization::GamePersisters* m_persisters = nullptr;
    KvoPersister* m_persister = nullptr;
    // After the lists they read.
    KvoAutosaver m_autosaver{m_saveableObjects};
    uint64_t m_playChanges = 0;
    KvoObjectFrameScheduler m_frames{m_objects};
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
