#include "mirovan/kivo/object/core/events.h"

#include "mirovan/generics/string_ext.h"

namespace Mirovan::Kivo {

bool BaseReceiverEv::Matches(const BaseSenderEv& sender, EventScope scope, bool ignoreScope) const {
    const bool eventMatches = StringExt::Matches(sender.m_eventId, m_eventId, m_compareEvType);
    if (ignoreScope) return eventMatches;
    if (scope != m_type) return false;
    if (scope == EventScope::Internal) return eventMatches;
    return StringExt::Matches(sender.m_senderId, m_senderId, m_compareSenderType) && eventMatches;
}

}  // namespace Mirovan::Kivo
