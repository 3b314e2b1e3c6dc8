/*
 * Turns a trigger into a broadcast whose event name ends in a random number. The start draw uses
 * the component's own range and its node's name as sender, while a matching event uses the range
 * and sender of the receiver's outgoing event. Both pass through GetRandom and then
 * GenerateRandomEvent. Reversed ranges are reported at init but left as they are, so GetRandom has
 * to cope with them.
 */
#include "mirovan/kivo/object/random/kvo_random_number.h"

#include <limits>
#include <string>

#include "mirovan/generics/math_extensions.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

void KvoRandomNumber::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    const auto report = [this](const std::string& what, int32_t min, int32_t max) {
        platform::Log::Error("random number " + Node()->Path() + ": " + what + " runs from " +
                             std::to_string(min) + " down to " + std::to_string(max) + ", every draw gives " +
                             std::to_string(min) + "; swap the two numbers");
    };
    // The component's own range is checked only when the start draw will use it. Equal numbers
    // pass: they give a fixed result.
    if (m_randomOnStart && m_minNumber > m_maxNumber) report("the start draw", m_minNumber, m_maxNumber);
    for (size_t i = 0; i < m_randomNumberEvs.size(); ++i) {
        const RandomNumberSenderEv& out = m_randomNumberEvs[i].m_onRandomNumberEv;
        if (out.m_minNumber > out.m_maxNumber)
            report("m_randomNumberEvs[" + std::to_string(i) + "]", out.m_minNumber, out.m_maxNumber);
    }
}

void KvoRandomNumber::OnStartGame() {
    KvoComponentActive::OnStartGame();
    if (!m_randomOnStart || !IsActive()) return;
    GenerateRandomEvent(BaseSenderEv(Node()->Name(), kStartEventPrefix), GetRandom(m_minNumber, m_maxNumber));
}

bool KvoRandomNumber::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const RandomNumberEvent& receiver : m_randomNumberEvs) {
        if (!receiver.Matches(ev, scope, false)) continue;
        const RandomNumberSenderEv& out = receiver.m_onRandomNumberEv;
        GenerateRandomEvent(out, GetRandom(out.m_minNumber, out.m_maxNumber));
        // Only the first matching receiver draws, so one event gives one number.
        return true;
    }
    return false;
}

int32_t KvoRandomNumber::GetRandom(int32_t min, int32_t max) {
    if (max <= min) return min;
    Random random = MathExtensions::GetRandom();
    // The generator's upper end is excluded; widen it without passing the type's largest value.
    if (max < std::numeric_limits<int32_t>::max()) return random.Next(min, max + 1);
    // The upper end cannot move up here, so the range is drawn one lower and shifted back: 5 to
    // the largest value is drawn from 4 up to one below the largest, then raised by 1. When the
    // lower end cannot move either, the range is the whole type and a raw draw serves.
    if (min > std::numeric_limits<int32_t>::min()) return random.Next(min - 1, max) + 1;
    return static_cast<int32_t>(random.NextUInt());
}

void KvoRandomNumber::GenerateRandomEvent(const BaseSenderEv& ev, int32_t number) {
    // The number is appended in decimal with its sign: "pick" with -3 becomes "pick-3".
    BroadcastEvent(BaseSenderEv(ev.m_senderId, ev.m_eventId + std::to_string(number)));
}

}  // namespace Mirovan::Kivo
