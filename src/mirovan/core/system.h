// The contracts of the global systems (long-lived services created by the engine) and of the
// per-scene controllers gathered by a scene's starter.
#pragma once

#include <vector>

namespace Mirovan::Core {

class MrvEngine;
class ISceneStarter;

class ISystem {
public:
    virtual ~ISystem() = default;
    // Own state only: other systems may not exist yet.
    virtual void InitSystem() = 0;
    // Every system is initialised: look the others up here.
    virtual void StartSystem(MrvEngine* gameEngine) = 0;
    virtual void UpdateSystem(float dt) = 0;
    // After a scene load, with the scene's build index.
    virtual void OnChangeScene(int index) = 0;
};

class ISceneController {
public:
    virtual ~ISceneController() = default;
    virtual void InitSceneController(ISceneStarter* sceneStarter) = 0;
    virtual void StartSceneController(ISceneStarter* sceneStarter) = 0;
    virtual void UpdateSceneController(float dt) = 0;
};

class ISceneStarter {
public:
    virtual ~ISceneStarter() = default;
    virtual MrvEngine* Engine() const = 0;
    // The scene's controllers in their order.
    virtual const std::vector<ISceneController*>& Controllers() const = 0;

    // The scene's first controller that is a T, or none.
    template <class T>
    T* GetController() const {
        for (ISceneController* c : Controllers())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
};

}  // namespace Mirovan::Core
