// A cycle of named tweens: every matching event plays the next name of m_tweenIds on the object's own
// tween chainer, going round to the first after the last. The position in the cycle lives as long as the
// scene; nothing is saved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mirovan/kivo/object/core/event_records.h"
#include "mirovan/kivo/object/core/kvo_component.h"

namespace Mirovan::Kivo {

class KvoCounterTween : public KvoComponentActive {
public:
    std::vector<CounterTweenEv> m_tweenEvs;
    std::vector<std::string> m_tweenIds;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_tweenEvs", m_tweenEvs);
        f("m_tweenIds", m_tweenIds);
    }

    // Reports an empty cycle, which can play nothing.
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    // The index of the name that plays next.
    int32_t Index() const { return m_cur; }

private:
    int32_t m_cur = 0;
};

}  // namespace Mirovan::Kivo
