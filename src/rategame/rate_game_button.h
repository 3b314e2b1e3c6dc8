// A button of the rate prompt's view: a click hands the button's name ("ok", "no", "close") to the
// prompt's manager, found through the engine when the button starts.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace RateGameSystem {

class RateGameManager;

class RateGameButton : public platform::Component {
public:
    std::string m_buttonName;

    template <class V>
    void Fields(V& f) {
        f("m_buttonName", m_buttonName);
    }

    void Start() override;
    void OnDestroy() override;

private:
    RateGameManager* m_manager = nullptr;
};

}  // namespace RateGameSystem
