// Test support for collision, stick and attach: a component that records every event its object hears
// (with the collision data when the event carries one) and sends events on request, plus the lookups
// the tests share. It sits beside play_fixture.h, not in a family folder, because the collideable and
// the stickable tests both use it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mirovan/kivo/controllers/collision_controller.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/object/collideable/collision_data.h"
#include "mirovan/kivo/object/collideable/register.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/play_fixture.h"

namespace collision_testing {

struct Heard {
    std::string listener;
    std::string eventId;
    Mirovan::Kivo::EventScope scope = Mirovan::Kivo::EventScope::Internal;
    bool isCollision = false;
    std::string colliderOwner, colliderArea, otherOwner, otherArea;
};

inline std::vector<Heard>& HeardLog() {
    static std::vector<Heard> log;
    return log;
}

class HitProbe : public Mirovan::Kivo::KvoComponentActive {
public:
    std::string m_name;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_name", m_name);
    }

    bool OnReceiveEvent(const Mirovan::Kivo::BaseSenderEv& ev, Mirovan::Kivo::EventScope scope) override {
        const bool activation = KvoComponentActive::OnReceiveEvent(ev, scope);
        Heard h;
        h.listener = m_name;
        h.eventId = ev.m_eventId;
        h.scope = scope;
        if (const auto* c = dynamic_cast<const Mirovan::Kivo::CollisionSenderEv*>(&ev)) {
            h.isCollision = true;
            h.colliderOwner = c->m_data.m_collider->Owner()->ObjectId();
            h.colliderArea = c->m_data.m_colliderData.m_id;
            h.otherOwner = c->m_data.m_otherCollider->Owner()->ObjectId();
            h.otherArea = c->m_data.m_otherColliderData.m_id;
        }
        HeardLog().push_back(h);
        if (onHear) onHear(h);
        return activation;
    }
    void Send(const std::string& eventId) { BroadcastEvent(Mirovan::Kivo::BaseSenderEv(m_name, eventId)); }
    // Runs after each event is recorded: a test's reaction to it.
    std::function<void(const Heard&)> onHear;
};

// What one listener heard of one event id, in order.
inline std::vector<Heard> HeardBy(const std::string& listener, const std::string& eventId) {
    std::vector<Heard> out;
    for (const Heard& h : HeardLog())
        if (h.listener == listener && h.eventId == eventId) out.push_back(h);
    return out;
}

inline std::vector<Mirovan::Kivo::EventScope> Scopes(const std::vector<Heard>& heard) {
    std::vector<Mirovan::Kivo::EventScope> out;
    for (const Heard& h : heard) out.push_back(h.scope);
    return out;
}

inline void RegisterForCollisionTests() {
    testing_support::RegisterPlayComponents();
    auto& reg = platform::ComponentRegistry::Global();
    Mirovan::Kivo::RegisterCollisionComponents(reg);
    reg.Register<HitProbe>("HitProbe");
    HeardLog().clear();
}

inline Mirovan::Kivo::KvoGameController* Controller(testing_support::TestScene& s) {
    return s.Find("/Canvas/Controller")->GetComponent<Mirovan::Kivo::KvoGameController>();
}
inline Mirovan::Kivo::KvoCollisionController* Collision(testing_support::TestScene& s) {
    return Controller(s)->GetComponentController<Mirovan::Kivo::KvoCollisionController>();
}
// A play object by its path below the main node ("Ball", "Box/Lid").
inline Mirovan::Kivo::KvoObject* Obj(testing_support::TestScene& s, const std::string& path) {
    platform::SceneNode* n = s.Find("/Canvas/Main/" + path);
    return n ? n->GetComponent<Mirovan::Kivo::KvoObject>() : nullptr;
}
// Loads the play scene of a fixture file under tests/fixtures/mirovan/kivo/object/ ("collideable/..."),
// checks that the file reads cleanly and runs its first frame.
inline void LoadPlay(testing_support::TestScene& s, const std::string& fixture,
                     const testing_support::FixtureParams& params = {}) {
    for (const platform::SceneIssue& issue : s.LoadFixture("mirovan/kivo/object/" + fixture, params))
        ADD_FAILURE() << issue.ToString();
    s.Step();
}

// Places an object's node and drops it (what a drag end does).
inline void DropAt(testing_support::TestScene& s, const std::string& path, platform::Vec2 pos) {
    Mirovan::Kivo::KvoObject* obj = Obj(s, path);
    obj->RootTransform()->SetAnchoredPosition(pos);
    Controller(s)->ProcessComponentInteraction(obj);
}

}  // namespace collision_testing
