// The event vocabulary of play components. A component that has something to tell sends a sender
// record (sender id + event id) through its game controller; listeners hold receiver records that
// decide by scope, sender id and event id whether an event concerns them. Records are plain data,
// delivered by reference: a receiver may test the concrete kind to read a derived record's extra data.
#pragma once

#include <cstdint>
#include <string>

#include "mirovan/generics/comparison_type.h"
#include "platform/enum_names.h"

namespace Mirovan::Kivo {

// How the receiving object is related to the sending one.
enum class EventScope : int32_t { Internal = 0, Global = 1, Sibling = 2 };
PLATFORM_ENUM_NAMES(EventScope, "Internal", "Global", "Sibling")

using Mirovan::ComparisonType;

class BaseSenderEv {
public:
    std::string m_senderId;
    std::string m_eventId;

    BaseSenderEv() = default;
    explicit BaseSenderEv(std::string eventId) : m_eventId(std::move(eventId)) {}
    BaseSenderEv(std::string senderId, std::string eventId)
        : m_senderId(std::move(senderId)), m_eventId(std::move(eventId)) {}
    BaseSenderEv(const BaseSenderEv&) = default;
    BaseSenderEv& operator=(const BaseSenderEv&) = default;
    virtual ~BaseSenderEv() = default;

    template <class V>
    void Fields(V& f) {
        f("m_senderId", m_senderId);
        f("m_eventId", m_eventId);
    }

    // A record with both ids empty is never routed.
    bool IsSendable() const { return !m_senderId.empty() || !m_eventId.empty(); }
};

class BaseReceiverEv {
public:
    EventScope m_type = EventScope::Internal;
    std::string m_eventId;
    ComparisonType m_compareEvType = ComparisonType::Match;
    std::string m_senderId;
    ComparisonType m_compareSenderType = ComparisonType::Match;

    virtual ~BaseReceiverEv() = default;

    template <class V>
    void Fields(V& f) {
        f("m_type", m_type);
        f("m_eventId", m_eventId);
        f("m_compareEvType", m_compareEvType);
        f("m_senderId", m_senderId);
        f("m_compareSenderType", m_compareSenderType);
    }

    // Whether this receiver accepts the sender record delivered in the given scope. The sender's
    // values are the tested texts, the receiver's the patterns; Internal ignores the sender id.
    bool Matches(const BaseSenderEv& sender, EventScope scope, bool ignoreScope) const;
};

// Activation receiver: a match sets the component's active state to m_flag.
class ActivatorEv : public BaseReceiverEv {
public:
    bool m_flag = false;

    template <class V>
    void Fields(V& f) {
        BaseReceiverEv::Fields(f);
        f("m_flag", m_flag);
    }
};

}  // namespace Mirovan::Kivo
