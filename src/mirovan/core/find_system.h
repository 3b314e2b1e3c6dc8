// Where a class that is not handed its systems finds them, once, when it starts: through its scene
// starter's engine when it has one, else through the running engine. None when no engine runs (a scene
// started alone, a tool); what the caller then cannot do is a handled case with a message of its own.
#pragma once

#include "mirovan/core/engine.h"

namespace Mirovan::Core {

template <class T>
T* FindSystem(const ISceneStarter* sceneStarter = nullptr) {
    MrvEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    if (!engine) engine = MrvEngine::Instance();
    return engine ? engine->GetSystem<T>() : nullptr;
}

}  // namespace Mirovan::Core
