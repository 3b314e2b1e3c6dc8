/*
 * Connects scene events to the rate prompt. Both components look the prompt up once in
 * InitComponent through FindRateGame and, while active, react when one of their receivers matches.
 * The first adds to the count and may announce the limit, and the second asks for the prompt to
 * open. With no prompt found, m_system stays null and a matched event is still answered with true.
 */
#include "mirovan/kivo/object/rategame/kvo_rate_game_counter.h"

#include "mirovan/core/find_system.h"
#include "mirovan/kivo/object/rategame/rate_game.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

IRateGame* FindRateGame(Core::ISceneStarter* sceneStarter, const platform::Component& asker) {
    IRateGame* rate = Core::FindSystem<IRateGame>(sceneStarter);
    if (!rate)
        platform::Log::Error(asker.Node()->Name() + ": no rate prompt in the engine; its events do nothing");
    return rate;
}

namespace {

// Gives a single yes or no, so an event that matches two receivers still adds only one to the
// count.
bool AnyMatches(const std::vector<BaseReceiverEv>& receivers, const BaseSenderEv& ev, EventScope scope) {
    for (const BaseReceiverEv& receiver : receivers)
        if (receiver.Matches(ev, scope, false)) return true;
    return false;
}

}  // namespace

void KvoRateGameCounter::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    m_system = FindRateGame(sceneStarter, *this);
}

bool KvoRateGameCounter::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !AnyMatches(m_onAddCount, ev, scope)) return false;
    if (m_system) {
        m_system->AddCount();
        // Asked after the add, so the very event that brings the count to the threshold already
        // sends the limit event.
        if (m_system->IsExceedCounter()) BroadcastEvent(m_onExceedMaxEv);
    }
    return true;
}

void KvoShowRateGame::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    m_system = FindRateGame(sceneStarter, *this);
}

bool KvoShowRateGame::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !AnyMatches(m_shouldShowRateGame, ev, scope)) return false;
    if (m_system) m_system->Show(m_isCheckCounter);
    return true;
}

}  // namespace Mirovan::Kivo
