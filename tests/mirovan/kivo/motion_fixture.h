// Test support for the motion components: a play scene from a fixture file, lookups by path, drops as
// a drag end makes them, and a listener that records the events it hears. It sits beside
// play_fixture.h, not in a family folder, because the groundable, layerable and destroyable tests all
// use it.
#pragma once

#include <string>
#include <vector>

#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/play_fixture.h"
#include "platform/scene/scene_node.h"

namespace motion_testing {

// Hears every event and keeps its ids, in order.
class EventListener : public Mirovan::Kivo::KvoComponentActive {
public:
    std::vector<std::string> heard;
    bool OnReceiveEvent(const Mirovan::Kivo::BaseSenderEv& ev, Mirovan::Kivo::EventScope scope) override {
        const bool matched = KvoComponentActive::OnReceiveEvent(ev, scope);
        heard.push_back(ev.m_senderId + ":" + ev.m_eventId);
        return matched;
    }
    int Count(const std::string& senderAndEvent) const {
        int n = 0;
        for (const std::string& h : heard) n += h == senderAndEvent ? 1 : 0;
        return n;
    }
};

inline void RegisterMotionTestComponents() {
    testing_support::RegisterPlayComponents();
    platform::ComponentRegistry::Global().Register<EventListener>("EventListener");
}

// A started play scene of a fixture file under tests/fixtures/mirovan/kivo/object/ ("groundable/...").
class MotionScene {
public:
    explicit MotionScene(const std::string& fixture, const testing_support::FixtureParams& params = {}) {
        RegisterMotionTestComponents();
        m_scene.SetScenes({{"room", testing_support::FixtureText("mirovan/kivo/object/" + fixture, params)}});
        m_scene.Step();
    }

    testing_support::TestScene& Scene() { return m_scene; }
    void Step(int frames = 1, float dt = 1.f / 60.f) { m_scene.Step(frames, dt); }
    platform::SceneNode* Find(const std::string& path) { return m_scene.Find(path); }
    Mirovan::Kivo::KvoGameController* Controller() {
        return Find("/Canvas/Controller")->GetComponent<Mirovan::Kivo::KvoGameController>();
    }
    Mirovan::Kivo::KvoObject* Object(const std::string& path) {
        return Find(path)->GetComponent<Mirovan::Kivo::KvoObject>();
    }
    template <class T>
    T* Comp(const std::string& path) {
        return Find(path)->GetComponent<T>();
    }
    template <class T>
    T* ComponentController() {
        return Controller()->GetComponentController<T>();
    }
    // What a drag end does: the controllers settle the drop, then the object is free again.
    void Drop(Mirovan::Kivo::KvoObject* obj) {
        Controller()->ProcessComponentInteraction(obj);
        obj->IsInAction = false;
    }

private:
    testing_support::TestScene m_scene;
};

}  // namespace motion_testing
