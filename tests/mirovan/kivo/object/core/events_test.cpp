/*
 * Checks when a receiver record accepts a sender record. One table runs Matches over combinations
 * of scope, sender pattern and event pattern. A second test edits ids between calls on the same
 * records, so an outdated folded id would show up as a wrong answer. The last test covers how
 * sender records are built, copied and judged sendable. The records are plain values, so no scene
 * is started.
 */
#include "mirovan/kivo/object/core/events.h"

#include <gtest/gtest.h>

using namespace Mirovan::Kivo;

namespace {
BaseReceiverEv Receiver(EventScope scope, std::string ev, ComparisonType evCmp, std::string sender = "",
                        ComparisonType senderCmp = ComparisonType::Match) {
    BaseReceiverEv r;
    r.m_type = scope;
    r.m_eventId = std::move(ev);
    r.m_compareEvType = evCmp;
    r.m_senderId = std::move(sender);
    r.m_compareSenderType = senderCmp;
    return r;
}
}  // namespace

TEST(EventMatching, ScopesSenderAndEventPatterns) {
    const BaseReceiverEv siblingA = Receiver(EventScope::Sibling, "open", ComparisonType::Match, "A");
    // The pattern "ignored" fits no sender in the table, yet the row with sender "who" expects a
    // match: in Internal scope the sender is not compared.
    const BaseReceiverEv internalHit =
        Receiver(EventScope::Internal, "hit", ComparisonType::StartsWith, "ignored");
    const BaseReceiverEv emptyPattern = Receiver(EventScope::Internal, "", ComparisonType::Match);
    // BaseSenderEv("go") has an empty sender id, equal to this pattern, and must still be
    // accepted. NotEqual with an empty pattern therefore means no sender condition, not a
    // comparison with "".
    const BaseReceiverEv anySender =
        Receiver(EventScope::Global, "go", ComparisonType::Match, "", ComparisonType::NotEqual);
    struct Case {
        const char* what;
        const BaseReceiverEv& receiver;
        BaseSenderEv sender;
        EventScope scope;
        // When true, scope and sender are both skipped: the last row matches sender "zzz" in
        // Global scope against a Sibling receiver that names "A".
        bool ignoreScope;
        bool expected;
    };
    const Case cases[] = {
        {"sibling from parent, case folded", siblingA, BaseSenderEv("a", "OPEN"), EventScope::Sibling, false,
         true},
        {"sibling pattern from a stranger", siblingA, BaseSenderEv("a", "OPEN"), EventScope::Global, false,
         false},
        {"sibling pattern from own object", siblingA, BaseSenderEv("a", "OPEN"), EventScope::Internal, false,
         false},
        {"sibling, other sender", siblingA, BaseSenderEv("b", "open"), EventScope::Sibling, false, false},
        {"internal starts with, any sender", internalHit, BaseSenderEv("who", "hit_left"),
         EventScope::Internal, false, true},
        {"internal starts with is case-sensitive", internalHit, BaseSenderEv("who", "Hit_left"),
         EventScope::Internal, false, false},
        {"empty event pattern never matches", emptyPattern, BaseSenderEv("", ""), EventScope::Internal, false,
         false},
        {"NotEqual empty sender accepts all", anySender, BaseSenderEv("x", "go"), EventScope::Global, false,
         true},
        {"NotEqual empty sender, empty id", anySender, BaseSenderEv("go"), EventScope::Global, false, true},
        {"ignore scope looks at the event only", siblingA, BaseSenderEv("zzz", "open"), EventScope::Global,
         true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.receiver.Matches(c.sender, c.scope, c.ignoreScope), c.expected) << c.what;
}

// Ids are folded once and kept with the record; a record whose id is changed afterwards (a sender made
// again from a copy, a receiver edited in code) is matched on its new id.
TEST(EventMatching, FoldedIdsFollowChangedIds) {
    // É and é have to fold together here, so folding limited to ASCII letters would fail the first
    // check.
    BaseReceiverEv receiver = Receiver(EventScope::Global, "École_Open", ComparisonType::Match, "Door");
    BaseSenderEv sender("DOOR", "école_OPEN");
    EXPECT_TRUE(receiver.Matches(sender, EventScope::Global, false));
    // A plain field write, with no call to announce it: Matches itself has to notice that the id
    // differs from the one it folded before.
    sender.m_eventId = "école_SHUT";
    EXPECT_FALSE(receiver.Matches(sender, EventScope::Global, false));
    receiver.m_eventId = "ÉCOLE_shut";
    EXPECT_TRUE(receiver.Matches(sender, EventScope::Global, false));
    // Copied after a successful match, so anything folded so far may travel along; the copy must
    // still stay independent of later edits to the original.
    const BaseReceiverEv copy = receiver;
    receiver.m_senderId = "window";
    EXPECT_FALSE(receiver.Matches(sender, EventScope::Global, false));
    EXPECT_TRUE(copy.Matches(sender, EventScope::Global, false));
    // Same length, other letters: folded and compared, never equal.
    sender.m_senderId = "DOOM";
    EXPECT_FALSE(copy.Matches(sender, EventScope::Global, false));
    // "window" and "DOOM" differ, so turning the comparison round makes the same pair match.
    receiver.m_compareSenderType = ComparisonType::NotEqual;
    EXPECT_TRUE(receiver.Matches(sender, EventScope::Global, false));
}

TEST(EventMatching, SendableRecords) {
    // One argument is the event id, not the sender. Either id alone makes a record sendable; only
    // with both empty is it refused.
    EXPECT_TRUE(BaseSenderEv("only_event").IsSendable());
    EXPECT_EQ(BaseSenderEv("only_event").m_senderId, "");
    EXPECT_TRUE(BaseSenderEv("sender", "").IsSendable());
    EXPECT_FALSE(BaseSenderEv().IsSendable());
    BaseSenderEv original("s", "e");
    BaseSenderEv copy(original);
    EXPECT_EQ(copy.m_senderId, "s");
    EXPECT_EQ(copy.m_eventId, "e");
}
