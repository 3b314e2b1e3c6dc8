// The game's language picker: the localization system whose node is the picker panel (kept across
// scenes, drawn over them). It starts hidden; choosing a language applies it to the current scene, keeps
// it in the save and hides the panel.
#pragma once

#include <string>

#include "mirovan/locale/localization_manager.h"

namespace Mirovan::Serialization {
class GamePersisters;
}

namespace Luntor::Kivo {

class LntrKvoLocale : public Mirovan::Locale::LocalizationManager {
public:
    // Loads the tables, then hides the panel.
    void InitSystem() override;
    void StartSystem(Mirovan::Core::MrvEngine* gameEngine) override;
    // Shows or hides the picker panel (the system's own node).
    void Show(bool flag) override;
    bool IsShown() const;
    // What a language button calls with its code: the language becomes current (the scene's labels follow
    // at once) and is saved for the next launch, then the panel hides. A code the game does not have is
    // logged and changes nothing.
    void SetLanguage(const std::string& id);

private:
    // Where the choice is kept, found when the system starts.
    Mirovan::Serialization::GamePersisters* m_persisters = nullptr;
};

}  // namespace Luntor::Kivo
