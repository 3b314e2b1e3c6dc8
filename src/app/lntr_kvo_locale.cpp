/*
 * Adds a panel and a saved choice to the localization system it derives from. The base class
 * applies the language, this class's own node is the panel, and the persisters found in
 * StartSystem keep the choice.
 */
#include "app/lntr_kvo_locale.h"

#include "mirovan/core/engine.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/locale/locale_constant.h"
#include "mirovan/serialization/game_persisters.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Luntor::Kivo {

void LntrKvoLocale::InitSystem() {
    LocalizationManager::InitSystem();
    Show(false);
}

void LntrKvoLocale::StartSystem(Mirovan::Core::MrvEngine* gameEngine) {
    LocalizationManager::StartSystem(gameEngine);
    m_persisters = gameEngine ? gameEngine->GetSystem<Mirovan::Serialization::GamePersisters>() : nullptr;
}

void LntrKvoLocale::Show(bool flag) {
    if (Node()) Node()->SetActive(flag);
}

bool LntrKvoLocale::IsShown() const {
    return Node() && Node()->ActiveSelf();
}

void LntrKvoLocale::SetLanguage(const std::string& id) {
    // Checked before anything changes, so an unknown code reaches neither SetLang nor the save.
    if (!Mirovan::Locale::LocaleConstant::FromName(id)) {
        platform::Log::Error("language picker: \"" + id + "\" is not a language of the game");
        return;
    }
    SetLang(id);
    // Without this the choice would last only until the game ends.
    auto* persister = m_persisters ? m_persisters->GetPersister<Mirovan::Kivo::KvoPersister>() : nullptr;
    // Choosing the language already saved writes nothing; without a persister the choice still
    // applies but is not kept.
    if (persister && persister->Language() != id) {
        persister->SetLanguage(id);
        persister->Save(m_persisters->Serializer());
    }
    Show(false);
}

}  // namespace Luntor::Kivo
