// The contracts of play components and their two base classes. Every play component derives from
// KvoComponentBase (not event-driven) or KvoComponentActive (event-driven, with activation receivers).
// Components live on scene nodes; the play object that gathers them only refers to them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mirovan/kivo/object/core/events.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace Mirovan::Core {
class ISceneStarter;
}

namespace Mirovan::Kivo {

class KvoObject;
class IGameController;
struct SaveObjectData;

class IComponent {
public:
    virtual ~IComponent() = default;
    virtual const std::string& ComponentId() const = 0;
    virtual void SetComponentId(std::string id) = 0;
    virtual KvoObject* Owner() const = 0;
    virtual void SetOwner(KvoObject* owner) = 0;
    virtual void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) = 0;
    virtual void OnAwakeGame() = 0;
    virtual void OnStartGame() = 0;
    virtual void Reinit() = 0;
    virtual void OnLoaded() = 0;
};

class IActiveComponent : public virtual IComponent {
public:
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool active) = 0;
    virtual bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) = 0;
    virtual void BroadcastEvent(const BaseSenderEv& ev) = 0;
};

class IUpdateableComponent : public virtual IComponent {
public:
    virtual void UpdateComponent(float dt) = 0;
    // False when UpdateComponent would do nothing now; the game controller then leaves the object's frame
    // to its tweens. A component that can answer false calls its owner's WakeFrames() whenever work
    // arrives (a tap's pause, a glide), or it would not be updated again.
    virtual bool HasFrameWork() const { return true; }
};

// A component that can answer records about an object being restored (a marker, then one per record kind).
template <class T = void>
class IDataProvider;

template <>
class IDataProvider<void> {
public:
    virtual ~IDataProvider() = default;
};

template <class T>
class IDataProvider : public virtual IDataProvider<void> {
public:
    virtual std::optional<T> ProvideData(const SaveObjectData& data) = 0;
};

// Where an object comes to rest while a component moves it (in a finger, gliding into place, swallowed and
// growing back): its position in the node it will rest under, and its parent object. A save writes this
// instead of where the object is now, so a saved world is always one the child could see.
struct SettledPlacement {
    platform::Vec2 m_pos;
    KvoObject* m_parent = nullptr;
};

class ISettlingComponent : public virtual IComponent {
public:
    // None while the component is not moving its object. Whenever the answer changes, the component
    // calls its owner's MarkSaveChanged(), or the autosaver would not look at the object again.
    virtual std::optional<SettledPlacement> SettledPlace() const = 0;
};

// Where a restored object goes: the area node it is put under.
struct ParentAreaData {
    platform::SceneNode* m_area = nullptr;
};

class KvoComponentBase : public platform::Component, public virtual IComponent {
public:
    const std::string& ComponentId() const override { return m_componentId; }
    void SetComponentId(std::string id) override { m_componentId = std::move(id); }
    KvoObject* Owner() const override { return m_owner; }
    void SetOwner(KvoObject* owner) override { m_owner = owner; }
    void InitComponent(Core::ISceneStarter*, IGameController*) override {}
    void OnAwakeGame() override {}
    void OnStartGame() override {}
    void Reinit() override {}
    void OnLoaded() override {}
    // The node goes: the owner drops the component from its lists and from the scene's.
    void OnDestroy() override;

protected:
    // Only the object that gathered a component loads, starts and updates it, so a component without one
    // is in the hands of wrong code: reported as a misuse naming the step ("updated"), and true, so that
    // the step is skipped.
    bool HasNoObject(const char* step) const;

private:
    std::string m_componentId;
    KvoObject* m_owner = nullptr;
};

class KvoComponentActive : public KvoComponentBase, public virtual IActiveComponent {
public:
    bool m_isInactive = false;
    std::vector<ActivatorEv> m_activateEvs;

    template <class V>
    void Fields(V& f) {
        f("m_isInactive", m_isInactive);
        f("m_activateEvs", m_activateEvs);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    void Reinit() override;
    void OnLoaded() override;
    bool IsActive() const override { return m_isActiveNow; }
    void SetIsActive(bool active) override { m_isActiveNow = active; }
    // Routes a sendable record through the game controller; derived components do not change this.
    void BroadcastEvent(const BaseSenderEv& ev) final;
    // Tries the activation receivers, whether or not the component is active; true on a match.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

protected:
    IGameController* m_gameController = nullptr;

private:
    bool m_isActiveNow = true;
};

}  // namespace Mirovan::Kivo
