// Replaces the text of a label in answer to events. Holds no state: after a reload the label shows its
// authored text again. The label belongs to the scene and is held weakly.
#pragma once

#include <string>
#include <vector>

#include "mirovan/kivo/object/core/event_records.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "platform/content/fields.h"
#include "platform/scene/display.h"

namespace Mirovan::Kivo {

class KvoTextable : public KvoComponentActive {
public:
    std::vector<TextEv> m_textEvs;
    platform::CompRef<platform::TextLabel> m_text;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_textEvs", m_textEvs);
        f("m_text", m_text);
    }

    // The first matching receiver sets the label's text; true when one matched.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    // Sets the label's text; nothing without a label.
    void SetText(const std::string& txt);
};

}  // namespace Mirovan::Kivo
