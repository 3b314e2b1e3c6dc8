/*
 * Looks through the configured receivers in order and writes the text of the first match into the
 * label.
 */
#include "mirovan/kivo/object/textable/kvo_textable.h"

namespace Mirovan::Kivo {

bool KvoTextable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const TextEv& receiver : m_textEvs) {
        if (!receiver.Matches(ev, scope, false)) continue;
        SetText(receiver.m_text);
        // A match is reported as handled even if there is no label to write to.
        return true;
    }
    return false;
}

void KvoTextable::SetText(const std::string& txt) {
    if (platform::TextLabel* label = m_text.Get()) label->text = txt;
}

}  // namespace Mirovan::Kivo
