// Chance: on an event, or when the scene starts, KvoRandomNumber draws a whole number from a range and
// sends an event named with it at the end (pick1, pick2, pick3), one name per outcome for listeners.
// Every draw uses a freshly seeded generator. The component has no state and saves nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "mirovan/kivo/object/core/events.h"
#include "mirovan/kivo/object/core/kvo_component.h"

namespace Mirovan::Kivo {

class KvoRandomNumber : public KvoComponentActive {
public:
    // The event sent for a draw: its event name followed by the number, from m_minNumber to m_maxNumber.
    class RandomNumberSenderEv : public BaseSenderEv {
    public:
        int32_t m_minNumber = 0;
        int32_t m_maxNumber = 0;
        template <class V>
        void Fields(V& f) {
            BaseSenderEv::Fields(f);
            f("m_minNumber", m_minNumber);
            f("m_maxNumber", m_maxNumber);
        }
    };

    class RandomNumberEvent : public BaseReceiverEv {
    public:
        RandomNumberSenderEv m_onRandomNumberEv;
        template <class V>
        void Fields(V& f) {
            BaseReceiverEv::Fields(f);
            f("m_onRandomNumberEv", m_onRandomNumberEv);
        }
    };

    // The event name of the draw at the scene's start, before its number.
    static constexpr const char* kStartEventPrefix = "ev_startrandom";

    std::vector<RandomNumberEvent> m_randomNumberEvs;
    bool m_randomOnStart = false;
    int32_t m_minNumber = 0;
    int32_t m_maxNumber = 0;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_randomNumberEvs", m_randomNumberEvs);
        f("m_randomOnStart", m_randomOnStart);
        f("m_minNumber", m_minNumber);
        f("m_maxNumber", m_maxNumber);
    }

    // Reports every range whose minimum is above its maximum.
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    void OnStartGame() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    // A whole number from min to max, both included, from a new generator; min when max is below it.
    static int32_t GetRandom(int32_t min, int32_t max);
    // Sends ev's sender id with ev's event name followed by the number; ev itself is left as it is.
    void GenerateRandomEvent(const BaseSenderEv& ev, int32_t number);
};

}  // namespace Mirovan::Kivo
