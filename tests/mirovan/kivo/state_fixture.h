// Test support for the components that change what objects show (activation, audio-visual, text,
// arrays, selection, sequences): a play scene "room" from a fixture file beside a second scene "hall" to
// leave for and come back from, sound clips that exist only in memory, events sent through the game
// controller as a component of a named object sends them, and the events an EventListener heard. It sits
// beside play_fixture.h, not in a family folder, because the tests of six families use it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/core/engine.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/motion_fixture.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/headless/scripted_pointer.h"

namespace state_testing {

constexpr float kFrame = 1.f / 60.f;

class StateScene {
public:
    // The fixture under tests/fixtures/mirovan/kivo/object/ ("audiovisual/drum.json"); each clip named is
    // one second long in the folder "sfx".
    explicit StateScene(const std::string& fixture, const testing_support::FixtureParams& params = {},
                        const std::vector<std::string>& clips = {}) {
        motion_testing::RegisterMotionTestComponents();
        m_scene = std::make_unique<testing_support::TestScene>();
        for (const std::string& clip : clips) m_scene->Backend().Sound().RegisterClip("sfx", clip, 1.f);
        m_scene->SetScenes({{"room", testing_support::FixtureText("mirovan/kivo/object/" + fixture, params)},
                            {"hall", testing_support::FixtureText("mirovan/kivo/hall.json")}});
        m_scene->Step();
    }

    testing_support::TestScene& Scene() { return *m_scene; }
    void Step(int frames = 1, float dt = kFrame) { m_scene->Step(frames, dt); }
    platform::SceneNode* Find(const std::string& path) { return m_scene->Find(path); }
    template <class T>
    T* Comp(const std::string& path) {
        platform::SceneNode* node = Find(path);
        return node ? node->GetComponent<T>() : nullptr;
    }
    Mirovan::Kivo::KvoGameController* Controller() {
        return Comp<Mirovan::Kivo::KvoGameController>("/Canvas/Controller");
    }
    Mirovan::Kivo::KvoObject* Object(const std::string& path) { return Comp<Mirovan::Kivo::KvoObject>(path); }

    // What a component of the object at `from` does when it sends (senderId, eventId).
    void Send(const std::string& from, const std::string& senderId, const std::string& eventId) {
        Controller()->BroadcastEvent(Object(from), Mirovan::Kivo::BaseSenderEv(senderId, eventId));
    }
    // Leaves the room for the hall through the game controller, and comes back the same way.
    void LeaveAndComeBack() {
        Controller()->ToScene("hall");
        Step(2);
        Controller()->ToScene("room");
        Step(2);
    }
    // What /Canvas/Main/Ear heard since the scene started ("sender:event").
    std::vector<std::string> Heard() {
        auto* ear = Comp<motion_testing::EventListener>("/Canvas/Main/Ear");
        return ear ? ear->heard : std::vector<std::string>{};
    }
    int HeardCount(const std::string& senderAndEvent) {
        auto* ear = Comp<motion_testing::EventListener>("/Canvas/Main/Ear");
        return ear ? ear->Count(senderAndEvent) : 0;
    }
    Mirovan::Audio::SfxManager* Sfx() {
        auto* audio = Mirovan::Core::MrvEngine::Instance()->GetSystem<Mirovan::Audio::AudioSystem>();
        return audio ? audio->GetManager<Mirovan::Audio::SfxManager>() : nullptr;
    }
    int PlayingSounds() { return m_scene->Backend().Sound().PlayingCount(); }
    // Screen pixels of a design position in the main root (1280 x 720 canvas at scale 1).
    static platform::Vec2 Screen(platform::Vec2 design) { return {640.f + design.x, 360.f + design.y}; }
    platform::headless::ScriptedPointer Finger() {
        return platform::headless::ScriptedPointer(m_scene->Backend(), kFrame);
    }

private:
    std::unique_ptr<testing_support::TestScene> m_scene;
};

}  // namespace state_testing
