// The event vocabulary of play components. A component that has something to tell sends a sender
// record (sender id + event id) through its game controller; a listener's receiver record matches the
// scope, the sender id and the event id to pick the events it answers. Records are plain data,
// delivered by reference: a receiver may test the concrete kind to read a derived record's extra data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mirovan/generics/comparison_type.h"
#include "platform/base/enum_names.h"
#include "platform/base/math.h"

namespace Mirovan::Kivo {

// How the receiving object is related to the sending one.
enum class EventScope : int32_t { Internal = 0, Global = 1, Sibling = 2 };
PLATFORM_ENUM_NAMES(EventScope, "Internal", "Global", "Sibling")

using Mirovan::ComparisonType;

// The case-folded form of an id, made the first time it is asked for and again only when the id has
// changed since, so matching an event folds each id once instead of on every comparison. Held behind
// one pointer: a record stays small, and most ids are told apart by their length and never need it.
class FoldedId {
public:
    FoldedId() = default;
    FoldedId(const FoldedId& o) : m_entry(o.m_entry ? std::make_unique<Entry>(*o.m_entry) : nullptr) {}
    FoldedId& operator=(const FoldedId& o) {
        if (this != &o) m_entry = o.m_entry ? std::make_unique<Entry>(*o.m_entry) : nullptr;
        return *this;
    }
    FoldedId(FoldedId&&) noexcept = default;
    FoldedId& operator=(FoldedId&&) noexcept = default;

    const std::string& Of(const std::string& id) const;

private:
    struct Entry {
        std::string source;
        std::string folded;
    };
    mutable std::unique_ptr<Entry> m_entry;
};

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

    // Folded once per sent record and shared by every receiver it is offered to.
    FoldedId m_foldedSenderId;
    FoldedId m_foldedEventId;
};

// A drop's event, sent as its configured record with where the dropped object was let go: its centre and
// its size on the screen, in pixels. A receiver that places something where the drop was reads them.
class DropSenderEv : public BaseSenderEv {
public:
    DropSenderEv(const BaseSenderEv& ev, platform::Vec2 worldPosition, platform::Vec2 worldSize)
        : BaseSenderEv(ev), m_worldPosition(worldPosition), m_worldSize(worldSize) {}

    platform::Vec2 m_worldPosition;
    platform::Vec2 m_worldSize;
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

    // True when a sender record sent with this scope is one this receiver answers. The sender's
    // values are the tested texts, the receiver's the patterns; Internal ignores the sender id.
    // Inline: a broadcast tries every receiver of the scene, and most are told apart by the scope alone.
    bool Matches(const BaseSenderEv& sender, EventScope scope, bool ignoreScope) const {
        if (!ignoreScope && scope != m_type) return false;
        if (!ignoreScope && scope != EventScope::Internal &&
            !IdMatches(sender.m_senderId, sender.m_foldedSenderId, m_senderId, m_foldedSenderId,
                       m_compareSenderType))
            return false;
        return IdMatches(sender.m_eventId, sender.m_foldedEventId, m_eventId, m_foldedEventId,
                         m_compareEvType);
    }

private:
    // StringExt::Matches on ids whose folded forms are kept. Folding keeps byte lengths, so texts of
    // different lengths are told apart without folding, and identical bytes need none either.
    // Inline, with the plain case first: most receivers ask for an exact id, and a call per receiver
    // would cost more than the compare of two short ids.
    [[gnu::always_inline]] static bool IdMatches(const std::string& text, const FoldedId& foldedText,
                                                 const std::string& pattern, const FoldedId& foldedPattern,
                                                 ComparisonType type) {
        if (type == ComparisonType::Match) [[likely]] {
            return !text.empty() && text.size() == pattern.size() &&
                   (std::char_traits<char>::compare(text.data(), pattern.data(), text.size()) == 0 ||
                    foldedText.Of(text) == foldedPattern.Of(pattern));
        }
        return OtherIdMatches(text, foldedText, pattern, foldedPattern, type);
    }

    static bool OtherIdMatches(const std::string& text, const FoldedId& foldedText,
                               const std::string& pattern, const FoldedId& foldedPattern,
                               ComparisonType type) {
        switch (type) {
            case ComparisonType::Match:
            case ComparisonType::NotEqual: {
                const bool equal = !text.empty() && text.size() == pattern.size() &&
                                   (text == pattern || foldedText.Of(text) == foldedPattern.Of(pattern));
                return equal == (type == ComparisonType::Match);
            }
            case ComparisonType::Contain:
                return text.find(pattern) != std::string::npos;
            case ComparisonType::StartsWith:
                return text.starts_with(pattern);
            case ComparisonType::EndsWith:
                return text.ends_with(pattern);
        }
        return false;
    }

    FoldedId m_foldedEventId;
    FoldedId m_foldedSenderId;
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
