// Scene components that feed and open the rate-the-game prompt: the counter counts a play moment at each
// matching event and broadcasts its limit event while the count is at the prompt's threshold; the opener
// asks for the prompt. Neither keeps state: the count belongs to the prompt.
#pragma once

#include <vector>

#include "mirovan/kivo/object/core/events.h"
#include "mirovan/kivo/object/core/kvo_component.h"

namespace Mirovan::Kivo {

class IRateGame;

class KvoRateGameCounter : public KvoComponentActive {
public:
    std::vector<BaseReceiverEv> m_onAddCount;
    BaseSenderEv m_onExceedMaxEv;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_onAddCount", m_onAddCount);
        f("m_onExceedMaxEv", m_onExceedMaxEv);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

private:
    IRateGame* m_system = nullptr;
};

class KvoShowRateGame : public KvoComponentActive {
public:
    std::vector<BaseReceiverEv> m_shouldShowRateGame;
    bool m_isCheckCounter = false;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_shouldShowRateGame", m_shouldShowRateGame);
        f("m_isCheckCounter", m_isCheckCounter);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

private:
    IRateGame* m_system = nullptr;
};

// The engine's rate prompt, or none (logged, naming the component that asks).
IRateGame* FindRateGame(Core::ISceneStarter* sceneStarter, const platform::Component& asker);

}  // namespace Mirovan::Kivo
