// The rate-the-game prompt: a global system that owns the prompt's view (kept across scenes, drawn over
// them). Play moments are counted towards a threshold; a request opens the prompt (at once, or only once
// the count is there), and an answer of yes or no stops it for good; yes also opens the store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mirovan/core/system.h"
#include "mirovan/kivo/object/rategame/rate_game.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"

namespace Mirovan::Audio {
class SfxManager;
}
namespace Mirovan::Kivo {
class KvoSystem;
}
namespace Mirovan::Locale {
class LocalizationManager;
}
namespace Mirovan::Serialization {
class GamePersisters;
}
namespace Mirovan::Tween {
class CTweenChainer;
}

namespace RateGameSystem {

class RatePersister;

class RateGameManager : public platform::Component,
                        public Mirovan::Core::ISystem,
                        public Mirovan::Kivo::IRateGame {
public:
    platform::NodeRef m_viewObj;
    platform::NodeRef m_buttonClose;
    platform::NodeRef m_buttonYes;
    platform::NodeRef m_buttonNo;
    int32_t m_showCounter = 0;
    bool m_checkCounterOnChangeScene = false;
    // Store links, settings without a built-in value (the first is for another platform).
    std::string m_rateGameUrlIOS;
    std::string m_rateGameUrlAndroid;
    std::string m_rateGameUrlAmazon;

    template <class V>
    void Fields(V& f) {
        f("m_viewObj", m_viewObj);
        f("m_buttonClose", m_buttonClose);
        f("m_buttonYes", m_buttonYes);
        f("m_buttonNo", m_buttonNo);
        f("m_showCounter", m_showCounter);
        f("m_checkCounterOnChangeScene", m_checkCounterOnChangeScene);
        f("m_rateGameUrlIOS", m_rateGameUrlIOS);
        f("m_rateGameUrlAndroid", m_rateGameUrlAndroid);
        f("m_rateGameUrlAmazon", m_rateGameUrlAmazon);
    }

    static constexpr const char* kShowTween = "tw_show";
    static constexpr const char* kHideTween = "tw_hide";
    static constexpr const char* kPressTweenPrefix = "onpress";
    static constexpr const char* kPressSound = "pop";

    RateGameManager();
    ~RateGameManager() override;

    void InitSystem() override {}
    void StartSystem(Mirovan::Core::MrvEngine* engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int) override {}

    bool IsExceedCounter() const override;
    bool IsStopShowRate() const;
    void Show(bool checkCounter) override;
    void Hide();
    // A view button, by its name: "ok" and "no" answer for good (ok opens the store); any other closes.
    void OnButtonPress(const std::string& buttonName);
    void AddCount() override;

    bool IsShown() const;
    const std::string& Url() const { return m_url; }

private:
    std::unique_ptr<Mirovan::Tween::CTweenChainer> m_buttonPressTweener;
    std::unique_ptr<Mirovan::Tween::CTweenChainer> m_visibilityTweener;
    Mirovan::Audio::SfxManager* m_sfxManager = nullptr;
    RatePersister* m_persister = nullptr;
    Mirovan::Serialization::GamePersisters* m_persisters = nullptr;
    Mirovan::Kivo::KvoSystem* m_system = nullptr;
    Mirovan::Locale::LocalizationManager* m_locale = nullptr;
    std::string m_url;
};

}  // namespace RateGameSystem
