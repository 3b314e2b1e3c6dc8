// The game's play system: at start it applies the saved language and sound volume, starts the online
// services and the endless background music; it notes every scene change, and takes Escape and the back
// key (from a play scene back to the menu, from the menu out of the game past the gate). Lives for the whole
// run.
#pragma once

#include <string>

#include "mirovan/kivo/core/kvo_system.h"

namespace Mirovan::Audio {
class SfxManager;
class BgmManager;
}  // namespace Mirovan::Audio
namespace Mirovan::Serialization {
class GamePersisters;
}
namespace Mirovan::Kivo {
class KvoPersister;
}
namespace platform {
class World;
}
namespace RateGameSystem {
class RateGameManager;
}
namespace CrossPromo {
class CrossPromoManager;
}

namespace Luntor::Kivo {

class LntrKvoParentalGate;
class LntrKvoLocale;

class LntrKvoSystem : public Mirovan::Kivo::KvoSystem {
public:
    // Links to the maker's other games in the store of each build; settings without a built-in value.
    std::string MoreAndroid1;
    std::string MoreAmazon;
    // The scene Escape and the back key lead to from a play scene; in it they end the game.
    std::string m_menuScene = "menu";
    // Every link out of the game asks a grown-up first (the parental gate system); off, links open at once.
    bool m_parentalGate = true;

    template <class V>
    void Fields(V& f) {
        KvoSystem::Fields(f);
        f("MoreAndroid1", MoreAndroid1);
        f("MoreAmazon", MoreAmazon);
        f("m_menuScene", m_menuScene);
        f("m_parentalGate", m_parentalGate);
    }

    static constexpr const char* m_bgmName = "background";
    static constexpr const char* kOnlineEnvironment = "production";

    void StartSystem(Mirovan::Core::MrvEngine* gameEngine) override;
    // Escape or the back key, when pressed this frame.
    void UpdateSystem(float dt) override;
    // Notes the index and hands the music over (scene_music.h); then the rate prompt counts the change,
    // or opens when the count is there.
    void OnChangeScene(int index) override;

    // Sound is on while the effects' volume is above 0. Setting it reaches the music too (off silences
    // every sound). It is not saved: the next launch starts with the saved volume.
    bool IsSoundOn() const;
    void SetIsSoundOn(bool on);
    const std::string& MoreGameLink() const { return IsAmazon() ? MoreAmazon : MoreAndroid1; }
    int CurrentSceneIndex() const { return m_currentSceneIndex; }
    CrossPromo::CrossPromoManager* CrossPromoManager() const { return m_crossPromoManager; }

    // What Escape and the back key do: close the parental gate or the language picker when it shows;
    // else leave a play scene for the menu (saving, as leaving does); in the menu, end the game once a
    // grown-up has passed the gate.
    void GoBack();

private:
    // The language of the save; on a first launch the system's when the game has it, else English.
    std::string StartLanguage() const;

    Mirovan::Audio::SfxManager* m_sfxManager = nullptr;
    Mirovan::Audio::BgmManager* m_bgmManager = nullptr;
    Mirovan::Serialization::GamePersisters* m_persisters = nullptr;
    Mirovan::Kivo::KvoPersister* m_kvoPersister = nullptr;
    CrossPromo::CrossPromoManager* m_crossPromoManager = nullptr;
    int m_currentSceneIndex = -1;
    RateGameSystem::RateGameManager* m_rategameManager = nullptr;
    LntrKvoParentalGate* m_gate = nullptr;
    LntrKvoLocale* m_picker = nullptr;
};

}  // namespace Luntor::Kivo
