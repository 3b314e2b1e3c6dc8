/*
 * Runs a play scene from set-up to exit. InitSceneController fetches the persisters, and
 * StartSceneController, which relies on them, registers the objects, initialises and loads them
 * and starts play. After that the update drives the component controllers, the object frames and
 * the autosaver, while drops, reports and events are passed on to controllers or objects. The
 * object list, the id index and the saveable set describe the same objects and must change
 * together. The screen controller at the end adjusts the layout once, at set-up.
 */
#include "mirovan/kivo/controllers/game_controller.h"

#include <string>
#include <unordered_map>

#include "mirovan/core/engine.h"
#include "mirovan/generics/string_ext.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/core/kvo_system.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/serialization/game_persisters.h"
#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/services/services.h"

namespace Mirovan::Kivo {

KvoGameController::KvoGameController() = default;
KvoGameController::~KvoGameController() = default;

// Any link may be absent: without a starter, an engine or a persister the scene still plays, Load
// hands out blank records and Save answers false.
void KvoGameController::InitSceneController(Core::ISceneStarter* sceneStarter) {
    Core::MrvEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    if (engine) {
        m_kvoSystem = engine->GetSystem<KvoSystem>();
        m_persisters = engine->GetSystem<Serialization::GamePersisters>();
    }
    if (m_kvoSystem) m_kvoSystem->StartInterstititalTimer();
    m_persister = m_persisters ? m_persisters->GetPersister<KvoPersister>() : nullptr;
    m_autosaver.Start(m_persister, m_persisters ? &m_persisters->Serializer() : nullptr);
    if (m_persister) {
        m_persister->SetSceneData(m_screenId);
    } else {
        platform::Log::Error("game controller " + Node()->Name() +
                             ": no play-state persister, the scene is not saved");
    }
}

void KvoGameController::StartSceneController(Core::ISceneStarter* sceneStarter) {
    // Made before any object is initialised, because RetainComponent reaches only the controllers
    // that exist at that moment.
    m_controllers = CreateComponentControllers(*this);

    platform::SceneNode* mainScreen = m_mainScreen.Get() ? m_mainScreen.Get() : Node();
    for (KvoObject* obj : mainScreen->GetComponentsInChildren<KvoObject>()) {
        obj->Setup();
        obj->OnAwakeGame();
        // The first object with an id keeps it. A later one has had its Setup and OnAwakeGame but
        // stays out of the lists, so it is not initialised, loaded or sent events from here.
        if (m_objectIndex.count(obj->ObjectId())) {
            platform::Log::Error("kvo object with game object name = " + obj->Node()->Name() +
                                 " already exists");
            continue;
        }
        m_objectIndex[obj->ObjectId()] = obj;
        m_objects.emplace_back(obj->ObjectId(), obj);
        if (obj->m_isSaveable) m_saveableObjects.Add(obj);
    }
    m_frames.UseBatch();
    // Each pass ends for all objects before the next begins, so while one loads or starts, the
    // others are already initialised and can be found by id.
    for (auto& [id, obj] : m_objects) obj->InitObject(sceneStarter, this);
    Load();
    for (auto& [id, obj] : m_objects) obj->OnStartGame();
    for (auto& c : m_controllers) c->OnStartGame();
    // The file holds this scene's start from now on, also on a first visit (the authored room).
    m_autosaver.WriteLater();
}

void KvoGameController::Load() {
    // One table for the whole start instead of a walk through every record for every object.
    const auto records = m_persister ? m_persister->IndexObjectData()
                                     : std::unordered_map<std::string, const SaveObjectData*>{};
    std::string key;
    for (KvoObject* obj : m_saveableObjects) {
        const SaveObjectData* saved = nullptr;
        if (!obj->ObjectId().empty()) {
            // The records are keyed by folded id, unlike m_objectIndex, which compares ids as
            // written.
            StringExt::FoldInto(obj->ObjectId(), key);
            if (const auto it = records.find(key); it != records.end()) saved = it->second;
        }
        // An object without a record still gets its OnLoad, with a record made from its id alone.
        obj->OnLoad(saved ? *saved : SaveObjectData(obj->ObjectId()));
    }
}

void KvoGameController::UpdateSceneController(float dt) {
    for (auto& c : m_controllers) c->UpdateController(dt);
    m_frames.Update(dt);
    if (auto* keyboard = platform::Services::Get().keyboard;
        keyboard && keyboard->IsKeyDown(platform::Key::S))
        Save();
    // Last, so that changes made by the controllers and objects in this frame are noted before the
    // autosaver runs.
    m_autosaver.Update(dt);
}

void KvoGameController::NotePlayChanged() {
    ++m_playChanges;
    m_autosaver.NoteChange();
}

platform::NodeRect* KvoGameController::MainRoot() const {
    return m_objectRoot.Get() ? &m_objectRoot.Get()->Rect() : nullptr;
}

void KvoGameController::RetainComponent(IComponent* comp) {
    if (auto* provider = dynamic_cast<IDataProvider<>*>(comp)) m_dataProviders.push_back(provider);
    for (auto& c : m_controllers) c->RetainComponent(comp);
}

// The processor is left out because it has settled the component itself; a null processor would
// leave out none.
void KvoGameController::OnComponentProcessed(IComponentController* processor, IComponent* comp) {
    NotePlayChanged();
    for (auto& c : m_controllers)
        if (c.get() != processor) c->OnProcessedComponent(comp);
}

void KvoGameController::BeginComponentInteraction(KvoObject* obj) {
    for (auto& c : m_controllers) c->BeginInteraction(obj);
}

void KvoGameController::ProcessComponentInteraction(KvoObject* obj) {
    NotePlayChanged();
    for (auto& c : m_controllers) c->ProcessInteraction(obj);
}

void KvoGameController::BroadcastEvent(KvoObject* obj, const BaseSenderEv& ev) {
    if (!ev.IsSendable()) return;
    NotePlayChanged();
    // A receiver may send again: that nested broadcast completes before this one goes on.
    // The sender's parent is looked up once; IsSibling's rule, per target.
    const KvoObject* senderParent = obj ? obj->Parent() : nullptr;
    for (auto& [id, target] : m_objects) {
        EventScope scope = EventScope::Global;
        if (target == obj) {
            scope = EventScope::Internal;
        } else if (obj) {
            // Sibling covers the sender's children, its parent and the objects that share its
            // parent. The null check on senderParent matters: two objects without parents would
            // otherwise match as null equals null. With no sender, all targets get Global.
            const KvoObject* parent = target->Parent();
            if (parent == obj || (senderParent && (senderParent == target || senderParent == parent)))
                scope = EventScope::Sibling;
        }
        target->OnReceiveEvent(ev, scope);
    }
}

// A refused scene changes nothing: no save and no exit calls. Otherwise the records are written
// while the controllers are still in play, then they are told of the exit, and the load comes
// last.
void KvoGameController::ToScene(const std::string& sceneId) {
    if (m_kvoSystem && !m_kvoSystem->CanOpenScene(sceneId)) return;
    Save();
    for (auto& c : m_controllers) c->OnExitGame();
    if (platform::World* world = Node()->GetWorld()) world->LoadScene(sceneId);
}

KvoObject* KvoGameController::GetObjectById(const std::string& id) const {
    auto it = m_objectIndex.find(id);
    return it == m_objectIndex.end() ? nullptr : it->second;
}

void KvoGameController::OnObjectDestroyed(KvoObject* obj) {
    m_frames.Changed();
    // Components go first, while the object can still list them, and then the controllers drop
    // what they hold for the object itself.
    for (IComponent* comp : obj->ComponentSystem().Components()) OnComponentDestroyed(comp);
    for (auto& c : m_controllers) c->ForgetObject(obj);
    std::erase_if(m_objects, [obj](const auto& entry) { return entry.second == obj; });
    // The entry may belong to another object: one turned away at the start as a duplicate shares
    // its id with the registered one, which must stay findable when the duplicate goes.
    if (auto it = m_objectIndex.find(obj->ObjectId()); it != m_objectIndex.end() && it->second == obj)
        m_objectIndex.erase(it);
    m_saveableObjects.Remove(obj);
    m_autosaver.Forget(obj);
}

void KvoGameController::OnComponentDestroyed(IComponent* comp) {
    if (auto* provider = dynamic_cast<IDataProvider<>*>(comp)) std::erase(m_dataProviders, provider);
    for (auto& c : m_controllers) c->ForgetComponent(comp);
}

void KvoGameController::OnDestroy() {
    // Detached while the list is still full; once it is cleared there is no way left to reach
    // them.
    for (auto& [id, obj] : m_objects) obj->DetachFromGame();
    m_objects.clear();
    m_frames.Changed();
    m_objectIndex.clear();
    m_saveableObjects.Clear();
    m_dataProviders.clear();
}

bool KvoGameController::Save() {
    if (!m_persister) return false;
    m_autosaver.StoreRecords();
    if (!m_persisters) return false;
    // SaveAll's outcome is read from the serializer's running count of failures: 2 before and 3
    // after means this save failed, while 2 and 2 means it did not, whatever went wrong earlier.
    const int failedBefore = m_persisters->Serializer().FailedSaves();
    m_persisters->SaveAll();
    return m_persisters->Serializer().FailedSaves() == failedBefore;
}

void KvoScreenController::InitSceneController(Core::ISceneStarter*) {
    // Comes before the early return, so the mask is switched on even where no scaler is set.
    if (m_mainMask.Get()) m_mainMask.Get()->enabled = true;
    platform::World* world = Node()->GetWorld();
    if (!world || !m_mainScreenScaler.Get()) return;
    // Divided as floats: 2436 by 1125 gives about 2.17 and counts as wide, where whole numbers
    // would give 2 and miss it. A screen of exactly 2 to 1 keeps its authored scale mode.
    const float ratio = static_cast<float>(world->ScreenWidth()) / static_cast<float>(world->ScreenHeight());
    if (ratio > 2.0f)
        m_mainScreenScaler.Get()->scaleMode = static_cast<platform::ScaleMode>(m_screenModeIphoneX);
}

}  // namespace Mirovan::Kivo
