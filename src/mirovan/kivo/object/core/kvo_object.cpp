#include "mirovan/kivo/object/core/kvo_object.h"

#include <cmath>

#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "mirovan/tween/tween_chainer.h"
#include "platform/scene/press_answer.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Kivo {

KvoObject::KvoObject() = default;
KvoObject::~KvoObject() {
    // The node outlives its components, so its rectangle is still there.
    if (m_rootTransform && m_rootTransform->MoveWatcher() == this) m_rootTransform->SetMoveWatcher(nullptr);
}

void KvoObject::Gather(platform::SceneNode* node) {
    for (Tween::ITween* tween : node->GetComponents<Tween::ITween>()) m_tweener->Add(tween);
    for (IComponent* comp : node->GetComponents<IComponent>()) {
        comp->SetOwner(this);
        m_componentSystem.AddComponent(comp);
        if (auto* updateable = dynamic_cast<IUpdateableComponent*>(comp)) m_updateableComps.Add(updateable);
    }
    if (m_gameController) m_gameController->OnObjectFrameChanged(this);
}

void KvoObject::Setup() {
    m_objectId = Node()->Name();
    m_objectData = SaveObjectData(m_objectId);
    m_rootTransform = &Node()->Rect();
    // Where it stands is saved: a move marks it.
    m_rootTransform->SetMoveWatcher(this);
    m_componentSystem = Generic::CComponentable<IComponent>(false);
    m_tweener = std::make_unique<Tween::CTweenChainer>(Tween::TweenerType::Simultaneous);
    m_updateableComps.Clear();
    m_activeComps.Clear();
    Gather(Node());
}

void KvoObject::OnAwakeGame() {
    // Only the components of the object's own node are awakened; those gathered below are not.
    const std::vector<IComponent*> own = m_componentSystem.Components();
    // Walks a copy taken beforehand, because the gathering below appends to the component list.
    for (IComponent* comp : own) comp->OnAwakeGame();
    SceneNodeExt::IterateChildren(Node(), [this](platform::SceneNode* child) {
        if (auto* nested = child->GetComponent<KvoObject>()) {
            // A nested play object keeps everything below it for itself.
            nested->SetParent(this);
            return false;
        }
        Gather(child);
        return true;
    });
}

void KvoObject::InitObject(Core::ISceneStarter* sceneStarter, IGameController* controller) {
    m_gameController = controller;
    const std::vector<IComponent*> comps = m_componentSystem.Components();
    for (size_t i = 0; i < comps.size(); ++i) {
        IComponent* comp = comps[i];
        // The id is the place in gathering order, own node first: the third component gets "2",
        // and one inserted before it would shift it to "3".
        comp->SetComponentId(std::to_string(i));
        comp->InitComponent(sceneStarter, controller);
        controller->RetainComponent(comp);
        // Active components are listed only here, so events and OnLoaded reach none of them before
        // this call.
        if (auto* active = dynamic_cast<IActiveComponent*>(comp)) m_activeComps.Add(active);
    }
}

void KvoObject::OnLoad(const SaveObjectData& data) {
    m_objectData = data;
    MarkSaveChanged();
    std::string parentId;
    if (m_objectData.TryGetString(SaveKeys::Parent, parentId)) {
        if (parentId.empty()) {
            SetParent(nullptr);
        } else if (KvoObject* parent =
                       m_gameController ? m_gameController->GetObjectById(parentId) : nullptr) {
            SetParent(parent);
            if (auto area = m_gameController->GetProviderData<ParentAreaData>(m_objectData);
                area && area->m_area)
                Node()->SetParent(area->m_area, true);
        }
    }
    for (IActiveComponent* comp : m_activeComps) comp->OnLoaded();
    int x = 0, y = 0;
    if (m_objectData.TryGetInt(SaveKeys::PosX, x) && m_objectData.TryGetInt(SaveKeys::PosY, y))
        Node()->Rect().SetAnchoredPosition({static_cast<float>(x), static_cast<float>(y)});
}

void KvoObject::OnStartGame() {
    const std::vector<IComponent*> comps = m_componentSystem.Components();
    for (IComponent* comp : comps) comp->OnStartGame();
}

// Components come before tweens and gestures, so what they change in this frame is in place when
// the chainer updates.
void KvoObject::UpdateObject(float dt) {
    for (IUpdateableComponent* comp : m_updateableComps) comp->UpdateComponent(dt);
    m_tweener->Update(dt);
    if (m_gestures) m_gestures->UpdateHandler(dt);
}

bool KvoObject::IsOnlyTweening() const {
    if (m_gestures && m_gestures->HasFrameWork()) return false;
    for (const IUpdateableComponent* comp : m_updateableComps)
        if (comp->HasFrameWork()) return false;
    return true;
}

void KvoObject::WakeFrames() {
    if (m_gameController) m_gameController->OnObjectFrameChanged(this);
}

void KvoObject::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    for (IActiveComponent* comp : m_activeComps) comp->OnReceiveEvent(ev, scope);
}

SaveObjectData& KvoObject::OnSave() {
    WriteSavedPlace(m_objectData);
    return m_objectData;
}

SaveObjectData KvoObject::RecordToSave() const {
    SaveObjectData record = m_objectData;
    WriteSavedPlace(record);
    return record;
}

void KvoObject::WriteSavedPlace(SaveObjectData& record) const {
    platform::Vec2 pos = m_rootTransform->AnchoredPosition();
    KvoObject* parent = Parent();
    for (IComponent* comp : m_componentSystem.Components())
        if (auto* settling = dynamic_cast<ISettlingComponent*>(comp))
            if (const auto place = settling->SettledPlace()) {
                pos = place->m_pos;
                parent = place->m_parent;
                break;
            }
    // Truncated toward zero: -12.7 is stored as -12.
    record.InsertPair(KVData(SaveKeys::PosX, static_cast<int32_t>(std::trunc(pos.x))));
    record.InsertPair(KVData(SaveKeys::PosY, static_cast<int32_t>(std::trunc(pos.y))));
    record.InsertPair(KVData(SaveKeys::Parent, parent ? parent->ObjectId() : std::string()));
    if (!parent) {
        record.RemovePair(SaveKeys::ColliderArea);
        record.RemovePair(SaveKeys::StickToOther);
    }
}

void KvoObject::OnDestroy() {
    // Nodes below went first: their objects and components have left the lists already.
    if (m_gameController) m_gameController->OnObjectDestroyed(this);
    DetachFromGame();
    // The components on this node are destroyed next; they no longer report to this object.
    for (IComponent* comp : m_componentSystem.Components()) comp->SetOwner(nullptr);
    m_componentSystem = Generic::CComponentable<IComponent>(false);
    m_updateableComps.Clear();
    m_activeComps.Clear();
}

// The casts need the component's derived parts, so this has to be called before its destructor has
// run.
void KvoObject::OnComponentDestroyed(IComponent* comp) {
    m_componentSystem.RemoveComponent(comp);
    if (auto* updateable = dynamic_cast<IUpdateableComponent*>(comp)) m_updateableComps.Remove(updateable);
    if (auto* active = dynamic_cast<IActiveComponent*>(comp)) m_activeComps.Remove(active);
    if (m_gameController) m_gameController->OnComponentDestroyed(comp);
}

UI::CGestureHandler* KvoObject::InitGestureHandler() {
    if (!m_gestures) {
        m_gestures = std::make_unique<UI::CGestureHandler>(Node());
        // Whatever a finger can act on shows the press at once, before any tap, hold or drag is told apart.
        if (!Node()->GetComponent<platform::PressAnswer>()) Node()->AddComponent<platform::PressAnswer>();
        // A held finger is counted every frame until it lifts.
        m_gestures->OnStartPressListeners.Add(this, [this] { WakeFrames(); });
        WakeFrames();
    }
    return m_gestures.get();
}

bool KvoObject::IsSibling(const KvoObject* other) const {
    if (!other || other == this) return false;
    // Parent and direct child, either way round, and two children of one parent. A child of an object
    // that has a parent of its own is still that object's sibling.
    KvoObject* parent = Parent();
    if (other->Parent() == this || (parent && parent == other)) return true;
    // Two objects that both lack a parent are not siblings, hence the null test. With A above B
    // above C, B and C are siblings but A and C are not.
    return parent && parent == other->Parent();
}

}  // namespace Mirovan::Kivo
