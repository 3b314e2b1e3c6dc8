// What play components and objects see of their scene's game controller, and the contract of the
// scene-wide component controllers that settle what single components cannot (collisions, landing,
// layering after a drop).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mirovan/kivo/object/core/kvo_component.h"
#include "platform/scene/node_rect.h"

namespace Mirovan::Kivo {

class KvoObject;

// Each step does nothing unless a controller has work there: most settle one kind of component and
// override a few of them.
class IComponentController {
public:
    virtual ~IComponentController() = default;
    virtual void BeginInteraction(KvoObject* obj) { (void)obj; }
    virtual void ProcessInteraction(KvoObject* obj) { (void)obj; }
    virtual void RetainComponent(IComponent* comp) { (void)comp; }
    virtual void OnProcessedComponent(IComponent* comp) { (void)comp; }
    virtual void UpdateController(float dt) { (void)dt; }
    virtual void OnStartGame() {}
    virtual void OnExitGame() {}
    // comp's node is being destroyed: every reference to it goes.
    virtual void ForgetComponent(IComponent* comp) { (void)comp; }
    // obj's node is being destroyed (its components have been forgotten just before): every reference
    // to it goes.
    virtual void ForgetObject(KvoObject* obj) { (void)obj; }
};

class IGameController {
public:
    virtual ~IGameController() = default;
    // The scene's object root: a dragged object moves directly under it.
    virtual platform::NodeRect* MainRoot() const = 0;
    virtual void RetainComponent(IComponent* comp) = 0;
    virtual void OnComponentProcessed(IComponentController* processor, IComponent* comp) = 0;
    virtual void BeginComponentInteraction(KvoObject* obj) = 0;
    virtual void ProcessComponentInteraction(KvoObject* obj) = 0;
    virtual void BroadcastEvent(KvoObject* obj, const BaseSenderEv& ev) = 0;
    // Play state changed (a drop, a landing, a tap, a stick, a respawn): it is saved soon.
    virtual void NotePlayChanged() = 0;
    // How many times play has changed so far: what waits for a change compares it with the count it saw.
    virtual uint64_t PlayChanges() const { return 0; }
    virtual void ToScene(const std::string& sceneId) = 0;
    virtual KvoObject* GetObjectById(const std::string& id) const = 0;
    // What an object does on its frame changed (a gesture handler made, components gathered, work woken
    // for a resting component): a controller that skips objects whose frame is only their batched tweens
    // looks again.
    virtual void OnObjectFrameChanged(KvoObject* obj) { (void)obj; }
    // obj's node is being destroyed: the object and its components leave every list of the scene.
    virtual void OnObjectDestroyed(KvoObject* obj) = 0;
    // The node of one of an object's components is being destroyed while the object stays.
    virtual void OnComponentDestroyed(IComponent* comp) = 0;
    // Components that are data providers, in retain order.
    virtual const std::vector<IDataProvider<>*>& DataProviders() const = 0;

    // The first provider's answer for T, or none; providers of other record kinds are passed over.
    template <class T>
    std::optional<T> GetProviderData(const SaveObjectData& data) const {
        for (IDataProvider<>* p : DataProviders())
            if (auto* typed = dynamic_cast<IDataProvider<T>*>(p))
                if (auto answer = typed->ProvideData(data)) return answer;
        return std::nullopt;
    }
};

}  // namespace Mirovan::Kivo
