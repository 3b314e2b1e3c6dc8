// The play framework's global system: the gate a play scene asks before leaving for another scene, and
// a few game-wide switches other systems read. The game registers its own derived form with the engine.
#pragma once

#include <functional>
#include <string>

#include "mirovan/core/system.h"
#include "platform/scene/component.h"

namespace Mirovan::Kivo {

// Whether the scene with the given id may be opened now.
using OpenSceneCondition = std::function<bool(const std::string& sceneId)>;

// Settings handed to the advertising layer, which this build does not have.
struct AdTestConfigData {
    bool m_isTest = false;
    template <class V>
    void Fields(V& f) {
        f("m_isTest", m_isTest);
    }
};

class KvoSystem : public platform::Component, public Core::ISystem {
public:
    bool m_PPAndTosActive = false;
    bool m_admobGDPRActive = false;
    AdTestConfigData m_admobTestConfig;

    template <class V>
    void Fields(V& f) {
        f("m_PPAndTosActive", m_PPAndTosActive);
        f("m_admobGDPRActive", m_admobGDPRActive);
        f("m_admobTestConfig", m_admobTestConfig);
    }

    void InitSystem() override {}
    void StartSystem(Core::MrvEngine*) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}

    // The gate's answer when one is set, otherwise true.
    virtual bool CanOpenScene(const std::string& id) const {
        return OpenSceneConditions ? OpenSceneConditions(id) : true;
    }
    // Told when a play scene starts (advert timing; nothing to do in this build).
    virtual void StartInterstititalTimer() {}
    // This build is not the one for the Amazon store.
    bool IsAmazon() const { return false; }

    OpenSceneCondition OpenSceneConditions;
};

}  // namespace Mirovan::Kivo
