// A sound switch outside the menu (the parents' panel): a click switches the game's sound on or off,
// as the menu's sound button does, and its marker shows while sound is off.
#pragma once

#include "platform/content/fields.h"
#include "platform/scene/component.h"

namespace Luntor::Kivo {

class LntrKvoSystem;

class LntrKvoSoundSwitch : public platform::Component {
public:
    // Shown exactly while sound is off.
    platform::NodeRef m_offMarker;

    template <class V>
    void Fields(V& f) {
        f("m_offMarker", m_offMarker);
    }

    void Start() override;
    // What a click does.
    void Toggle();
    void Render();

private:
    // Found when the switch starts.
    LntrKvoSystem* m_app = nullptr;
};

}  // namespace Luntor::Kivo
