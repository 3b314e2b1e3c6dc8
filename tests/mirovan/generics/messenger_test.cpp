/*
 * Checks that a broadcast reaches the registered observers of its message type, in the order they
 * were added. The helper observers append to a journal they hold by reference, so one vector shows
 * both who got a message and in what sequence. In each test the journal is declared first and so
 * outlives the observers that write to it.
 */
#include "mirovan/generics/messenger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Mirovan::Generic::CMessenger;
using Mirovan::Generic::IObserver;

namespace {

struct MsgA {
    int value;
};
struct MsgB {
    std::string text;
};

// Records what it receives into a shared journal as "<name>:<kind><value>".
class ObserverA : public IObserver<MsgA> {
public:
    // The name is the caller's to give away and is moved in; the journal is only referenced and
    // must outlive the observer.
    ObserverA(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(journal) {}
    void ReceiveMessage(const MsgA& ev) override {
        m_journal.push_back(m_name + ":A" + std::to_string(ev.value));
    }

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

class ObserverB : public IObserver<MsgB> {
public:
    ObserverB(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(journal) {}
    void ReceiveMessage(const MsgB& ev) override { m_journal.push_back(m_name + ":B" + ev.text); }

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

// Listens to both message types through one object, so a single AddObserver call has to cover
// both.
class ObserverAB : public IObserver<MsgA>, public IObserver<MsgB> {
public:
    ObserverAB(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(journal) {}
    void ReceiveMessage(const MsgA& ev) override {
        m_journal.push_back(m_name + ":A" + std::to_string(ev.value));
    }
    void ReceiveMessage(const MsgB& ev) override { m_journal.push_back(m_name + ":B" + ev.text); }

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

// An observer that unregisters another one when it receives A.
class Remover : public IObserver<MsgA> {
public:
    Remover(CMessenger& messenger, IObserver<>* victim) : m_messenger(messenger), m_victim(victim) {}
    void ReceiveMessage(const MsgA&) override { m_messenger.RemoveObserver(m_victim); }

private:
    CMessenger& m_messenger;
    IObserver<>* m_victim;
};

}  // namespace

// The second add leaves one entry, so A1 arrives once and one removal is enough to keep A2 out.
TEST(CMessenger, DoubleAddThenOneRemoveStopsDelivery) {
    std::vector<std::string> journal;
    CMessenger m;
    ObserverA a("a", journal);
    m.AddObserver(&a);
    m.AddObserver(&a);
    EXPECT_EQ(m.Observers().size(), 1u);
    m.BroadcastMessage(MsgA{1});
    m.RemoveObserver(&a);
    m.BroadcastMessage(MsgA{2});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:A1"}));
    // Removing what is not registered does nothing.
    m.RemoveObserver(&a);
    EXPECT_TRUE(m.Observers().empty());
}

TEST(CMessenger, DeliversOnlyToObserversOfTheBroadcastType) {
    struct Case {
        bool sendA;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, {"a:A7", "ab:A7"}},
        {false, {"b:Bhi", "ab:Bhi"}},
    };
    // Each case gets a new messenger and journal, so the expected list holds only that one
    // broadcast. The observers are added as a, b, ab, and the one of the other type drops out.
    for (const auto& c : cases) {
        std::vector<std::string> journal;
        CMessenger m;
        ObserverA a("a", journal);
        ObserverB b("b", journal);
        ObserverAB ab("ab", journal);
        m.AddObserver(&a);
        m.AddObserver(&b);
        m.AddObserver(&ab);
        if (c.sendA)
            m.BroadcastMessage(MsgA{7});
        else
            m.BroadcastMessage(MsgB{"hi"});
        EXPECT_EQ(journal, c.expected);
    }
}

TEST(CMessenger, OrderIsFirstAddOrderEvenAfterReAdd) {
    std::vector<std::string> journal;
    CMessenger m;
    ObserverA first("1", journal), second("2", journal), third("3", journal);
    m.AddObserver(&second);
    m.AddObserver(&first);
    m.AddObserver(&third);
    m.AddObserver(&second);  // keeps its place
    m.BroadcastMessage(MsgA{0});
    EXPECT_EQ(journal, (std::vector<std::string>{"2:A0", "1:A0", "3:A0"}));

    // Removed and added again, an observer goes to the end.
    journal.clear();
    // From 2, 1, 3 the removal leaves 1, 3, and the new add appends 2.
    m.RemoveObserver(&second);
    m.AddObserver(&second);
    m.BroadcastMessage(MsgA{1});
    EXPECT_EQ(journal, (std::vector<std::string>{"1:A1", "3:A1", "2:A1"}));

    // Emptied first, so that an entry found below could come only from the broadcast after Clear.
    journal.clear();
    m.Clear();
    m.BroadcastMessage(MsgA{2});
    EXPECT_TRUE(journal.empty());
}

TEST(CMessenger, ObserverRemovedDuringBroadcastIsSkipped) {
    std::vector<std::string> journal;
    CMessenger m;
    ObserverA later("later", journal);
    Remover remover(m, &later);
    // The remover must be added before its victim: delivery follows add order, and the other way
    // round "later" would have had its message already.
    m.AddObserver(&remover);
    m.AddObserver(&later);
    m.BroadcastMessage(MsgA{1});
    EXPECT_TRUE(journal.empty());
    // The entry left is the remover itself.
    EXPECT_EQ(m.Observers().size(), 1u);
}
