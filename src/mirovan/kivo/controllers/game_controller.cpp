#include "mirovan/kivo/controllers/game_controller.h"

#include <functional>

#include "mirovan/core/engine.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/core/kvo_system.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/serialization/game_persisters.h"
#include "mirovan/serialization/record_json.h"
#include "mirovan/tween/core/tween_chainer.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/scene_node.h"
#include "platform/services.h"
#include "platform/world.h"

namespace Mirovan::Kivo {

KvoGameController::KvoGameController() = default;
KvoGameController::~KvoGameController() = default;

void KvoGameController::InitSceneController(Core::ISceneStarter* sceneStarter) {
    Core::MrvEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    if (engine) {
        m_kvoSystem = engine->GetSystem<KvoSystem>();
        m_persisters = engine->GetSystem<Serialization::GamePersisters>();
    }
    if (m_kvoSystem) m_kvoSystem->StartInterstititalTimer();
    m_persister = m_persisters ? m_persisters->GetPersister<KvoPersister>() : nullptr;
    if (m_persister) {
        m_persister->SetSceneData(m_screenId);
    } else {
        platform::Log::Error("game controller " + Node()->Name() +
                             ": no play-state persister, the scene is not saved");
    }
}

void KvoGameController::StartSceneController(Core::ISceneStarter* sceneStarter) {
    m_controllers = CreateComponentControllers(*this);

    platform::SceneNode* mainScreen = m_mainScreen.Get() ? m_mainScreen.Get() : Node();
    for (KvoObject* obj : mainScreen->GetComponentsInChildren<KvoObject>()) {
        obj->Setup();
        obj->OnAwakeGame();
        if (m_objectIndex.count(obj->ObjectId())) {
            platform::Log::Error("kvo object with game object name = " + obj->Node()->Name() +
                                 " already exists");
            continue;
        }
        m_objectIndex[obj->ObjectId()] = obj;
        m_objects.emplace_back(obj->ObjectId(), obj);
        if (obj->m_isSaveable) m_saveableObjects.Add(obj);
    }
    for (auto& [id, obj] : m_objects) obj->Tweener().UseBatch(&m_tweenBatch);
    for (auto& [id, obj] : m_objects) obj->InitObject(sceneStarter, this);
    Load();
    for (auto& [id, obj] : m_objects) obj->OnStartGame();
    for (auto& c : m_controllers) c->OnStartGame();
    // The file holds this scene's start from now on, also on a first visit (the authored room).
    AutoSave();
}

void KvoGameController::Load() {
    for (KvoObject* obj : m_saveableObjects) {
        const SaveObjectData* saved = m_persister ? m_persister->GetObjectData(obj->ObjectId()) : nullptr;
        obj->OnLoad(saved ? *saved : SaveObjectData(obj->ObjectId()));
    }
}

void KvoGameController::UpdateSceneController(float dt) {
    for (auto& c : m_controllers) c->UpdateController(dt);
    UpdateObjects(dt);
    if (auto* keyboard = platform::Services::Get().keyboard;
        keyboard && keyboard->IsKeyDown(platform::Key::S))
        Save();
    if (m_changeAge >= 0.f) {
        m_changeAge += dt;
        m_quietFor += dt;
        if (m_quietFor >= kAutosaveQuiet || m_changeAge >= kAutosaveLongest) AutoSave();
    }
    m_sinceCheck += dt;
    if (m_sinceCheck >= kAutosaveCheck && m_persister) {
        m_sinceCheck = 0.f;
        if (KeyOf(CurrentRecords()) != m_savedStateHash) AutoSave();
    }
    if (m_persisters) m_persisters->Serializer().Poll();
}

void KvoGameController::NotePlayChanged() {
    if (m_changeAge < 0.f) m_changeAge = 0.f;
    m_quietFor = 0.f;
}

platform::NodeRect* KvoGameController::MainRoot() const {
    return m_objectRoot.Get() ? &m_objectRoot.Get()->Rect() : nullptr;
}

void KvoGameController::RetainComponent(IComponent* comp) {
    if (auto* provider = dynamic_cast<IDataProvider<>*>(comp)) m_dataProviders.push_back(provider);
    for (auto& c : m_controllers) c->RetainComponent(comp);
}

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
            const KvoObject* parent = target->Parent();
            if (parent == obj || (senderParent && (senderParent == target || senderParent == parent)))
                scope = EventScope::Sibling;
        }
        target->OnReceiveEvent(ev, scope);
    }
}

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

void KvoGameController::UpdateObjects(float dt) {
    if (m_frameDirty) NoteFrameSlots();
    // In order, and by the noted slots only while nothing has changed what an object does on its frame: a
    // change in mid-frame (work woken anywhere) sends the rest of the frame through every object's own
    // update.
    size_t i = 0;
    while (i < m_objects.size()) {
        if (m_frameDirty) {
            m_objects[i++].second->UpdateObject(dt);
            continue;
        }
        // The resting objects whose tweens only interpolate, one run after another in the batch: such an
        // object's whole frame is its player's update, which starts with this very advance.
        const Tween::TweenBatch::Noted* noted = m_frameSlots.data();
        i = static_cast<size_t>(m_tweenBatch.AdvanceRun(noted + i, noted + m_frameSlots.size(), dt) - noted);
        if (i == m_objects.size()) break;
        if (m_frameResting[i]) {
            // Handed back by the batch, or never in it: the player alone, its components and gestures have
            // nothing to do. The batch knows the player of its slot without a walk through the object.
            if (Tween::TweenPlayer* player = m_tweenBatch.PlayerOf(m_frameSlots[i]))
                player->UpdateContainer(dt);
            else
                m_objects[i].second->Tweener().Update(dt);
        } else {
            KvoObject* obj = m_objects[i].second;
            obj->UpdateObject(dt);
            // Its work done in this frame (a pause over, a finger lifted), it rests from the next one on.
            if (!m_frameDirty) NoteFrameSlot(i);
        }
        ++i;
    }
}

void KvoGameController::NoteFrameSlot(size_t i) {
    KvoObject* obj = m_objects[i].second;
    const Tween::TweenPlayer& player = obj->Tweener().Player();
    m_frameSlots[i] = {};
    m_frameResting[i] = obj->IsOnlyTweening();
    if (m_frameResting[i] && player.Batch() == &m_tweenBatch &&
        player.BatchSlot() != Tween::TweenBatch::kNoSlot)
        m_frameSlots[i] = {player.BatchSlot(), m_tweenBatch.Generation(player.BatchSlot())};
}

void KvoGameController::NoteFrameSlots() {
    m_frameSlots.assign(m_objects.size(), {});
    m_frameResting.assign(m_objects.size(), false);
    for (size_t i = 0; i < m_objects.size(); ++i) NoteFrameSlot(i);
    m_frameDirty = false;
}

void KvoGameController::OnObjectDestroyed(KvoObject* obj) {
    m_frameDirty = true;
    for (IComponent* comp : obj->ComponentSystem().Components()) OnComponentDestroyed(comp);
    for (auto& c : m_controllers) c->ForgetObject(obj);
    std::erase_if(m_objects, [obj](const auto& entry) { return entry.second == obj; });
    if (auto it = m_objectIndex.find(obj->ObjectId()); it != m_objectIndex.end() && it->second == obj)
        m_objectIndex.erase(it);
    m_saveableObjects.Remove(obj);
}

void KvoGameController::OnComponentDestroyed(IComponent* comp) {
    if (auto* provider = dynamic_cast<IDataProvider<>*>(comp)) std::erase(m_dataProviders, provider);
    for (auto& c : m_controllers) c->ForgetComponent(comp);
}

void KvoGameController::OnDestroy() {
    for (auto& [id, obj] : m_objects) obj->DetachFromGame();
    m_objects.clear();
    m_frameDirty = true;
    m_objectIndex.clear();
    m_saveableObjects.Clear();
    m_dataProviders.clear();
}

std::vector<SaveObjectData> KvoGameController::CurrentRecords() const {
    std::vector<SaveObjectData> records;
    records.reserve(m_saveableObjects.Count());
    for (KvoObject* obj : m_saveableObjects)
        if (obj->m_isSaveable) records.push_back(obj->OnSave());
    return records;
}

size_t KvoGameController::KeyOf(const std::vector<SaveObjectData>& records) {
    std::string text;
    for (const SaveObjectData& record : records) text += Serialization::EncodeRecord(record);
    return std::hash<std::string>{}(text);
}

void KvoGameController::StoreRecords() {
    const std::vector<SaveObjectData> records = CurrentRecords();
    m_persister->ClearSaveables();
    for (const SaveObjectData& record : records) m_persister->SetObjectData(record);
    m_changeAge = -1.f;
    m_quietFor = 0.f;
    m_sinceCheck = 0.f;
    m_savedStateHash = KeyOf(records);
}

bool KvoGameController::Save() {
    if (!m_persister) return false;
    StoreRecords();
    if (!m_persisters) return false;
    const int failedBefore = m_persisters->Serializer().FailedSaves();
    m_persisters->SaveAll();
    return m_persisters->Serializer().FailedSaves() == failedBefore;
}

std::string KvoGameController::PlayStateText() const {
    if (!m_persister) return {};
    KvoPersisterData data = m_persister->m_data;
    if (m_persister->m_curSceneData && *m_persister->m_curSceneData < data.m_sceneData.size()) {
        data.m_sceneData[*m_persister->m_curSceneData].m_saveables = CurrentRecords();
    }
    return Serialization::EncodeRecord(data);
}

void KvoGameController::AutoSave() {
    if (!m_persister || !m_persisters) return;
    StoreRecords();
    m_persister->SaveLater(m_persisters->Serializer());
}

void KvoScreenController::InitSceneController(Core::ISceneStarter*) {
    if (m_mainMask.Get()) m_mainMask.Get()->enabled = true;
    platform::World* world = Node()->GetWorld();
    if (!world || !m_mainScreenScaler.Get()) return;
    const float ratio = static_cast<float>(world->ScreenWidth()) / static_cast<float>(world->ScreenHeight());
    if (ratio > 2.0f)
        m_mainScreenScaler.Get()->scaleMode = static_cast<platform::ScaleMode>(m_screenModeIphoneX);
}

}  // namespace Mirovan::Kivo
