// "Start this room over" on the parents' panel: a click forgets the named play scene's saved play, so
// that the scene is built as authored the next time it is entered. The other scenes keep theirs. A slip
// cannot do it: the first tap on the card only shows a confirm button away from the card, and the play is
// forgotten when that button is tapped while it shows. Its marker shows once the play is forgotten (and
// stays hidden, with no sound, when the save could not be written).
#pragma once

#include <string>

#include "mirovan/audio/audio_data.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"

namespace Mirovan::Serialization {
class GamePersisters;
}

namespace Luntor::Kivo {

class LntrKvoStartOver : public platform::Component {
public:
    // The play scene's id (its game controller's m_screenId).
    std::string m_sceneId;
    // Shown once the scene's play has been forgotten.
    platform::NodeRef m_doneMarker;
    Mirovan::Audio::SfxData m_sfx;
    // The confirm button the first tap shows, away from the cards (the cards of a panel share one).
    platform::NodeRef m_confirm;
    // Seconds the confirm button waits for its tap before it hides again.
    float m_confirmFor = 6.f;

    template <class V>
    void Fields(V& f) {
        f("m_sceneId", m_sceneId);
        f("m_doneMarker", m_doneMarker);
        f("m_sfx", m_sfx);
        f("m_confirm", m_confirm);
        f("m_confirmFor", m_confirmFor);
    }

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // What a tap on the card does: shows the confirm button for this card (another card's waiting
    // confirmation ends).
    void Arm();
    // Whether the confirm button waits for this card.
    bool IsArmed() const { return m_waitLeft > 0.f; }
    // What the confirm button does while it waits for this card; true when the scene's play is forgotten.
    bool StartOver();

private:
    void Disarm();

    // Found when the button starts.
    Mirovan::Serialization::GamePersisters* m_persisters = nullptr;
    float m_waitLeft = 0.f;
};

}  // namespace Luntor::Kivo
