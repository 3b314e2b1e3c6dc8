// The consent panel: a global system whose node is the panel, kept across scenes and drawn over them.
// On a start before the player has accepted (and when the play system allows the panel) it fades in
// after a delay, offers the privacy policy and the terms as links, and leaves for good once accepted.
// Its buttons are locked while it waits and while it animates.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mirovan/chrono/timer.h"
#include "mirovan/core/system.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"
#include "platform/scene/display.h"

namespace Mirovan::Kivo {
class KvoSystem;
}
namespace Mirovan::Serialization {
class GamePersisters;
}
namespace Mirovan::Tween {
class CTweenChainer;
}
namespace platform {
class NodeRect;
}

namespace PrivacyPolicy {

class PrivacyPolicyPersister;

class PrivacyPolicyManager : public platform::Component, public Mirovan::Core::ISystem {
public:
    // Settings without a built-in value.
    std::string m_privacyPolicyURL;
    std::string m_termsOfServiceURL;
    float m_appearDelay = 0.f;
    platform::CompRef<platform::FadeGroup> m_content;

    template <class V>
    void Fields(V& f) {
        f("m_privacyPolicyURL", m_privacyPolicyURL);
        f("m_termsOfServiceURL", m_termsOfServiceURL);
        f("m_appearDelay", m_appearDelay);
        f("m_content", m_content);
    }

    static constexpr const char* kAppearTween = "tw_appear";
    static constexpr const char* kDisappearTween = "tw_disappear";

    PrivacyPolicyManager();
    ~PrivacyPolicyManager() override;

    void InitSystem() override {}
    // Hides the panel for this run when the player has accepted or the panel is switched off; else
    // shows it transparent, its texts in the current language, and starts the delay.
    void StartSystem(Mirovan::Core::MrvEngine* engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int) override {}

    // The buttons' handlers, each given the pressed button's rectangle; ignored while locked.
    void OnButtonPressed(platform::NodeRect& clickedImage);
    void OnButtonUnpressed(platform::NodeRect& clickedImage);
    void PPClick(platform::NodeRect& clickedImage);
    void TOSClick(platform::NodeRect& clickedImage);
    // Asks a grown-up first; once the gate is passed, writes the consent, then plays the panel out.
    void AcceptClick(platform::NodeRect& clickedImage);

    bool IsLocked() const { return m_lockButton; }
    bool IsShown() const;

private:
    // Plays a tween of the panel's behaviours; when it ends the chainer goes and `then` runs.
    void PlayPanelTween(const char* id, void (PrivacyPolicyManager::*then)());
    void OnAppeared();
    void OnDisappeared();
    // Writes the consent, then plays the panel out.
    void Accept();
    void OpenLink(const std::string& url, const char* what);

    Mirovan::Kivo::KvoSystem* m_system = nullptr;
    Mirovan::Serialization::GamePersisters* m_gamePersisters = nullptr;
    PrivacyPolicyPersister* m_persister = nullptr;
    std::optional<Mirovan::Chrono::Timer> m_appearTimer;
    std::unique_ptr<Mirovan::Tween::CTweenChainer> m_tweener;
    bool m_lockButton = false;
    // Set by a finished tween's callback, which runs inside the chainer: the chainer goes after its update.
    bool m_dropTweener = false;
};

}  // namespace PrivacyPolicy
