// Test support for the gesture components: play scenes from fixture files on a canvas of a chosen
// scale, an ear component that records what it hears, and a game controller wrapper that records when
// the component controllers are asked to take part. It sits beside play_fixture.h, not in a family
// folder, because the tests of two families (gestures and drawable) use it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/play_fixture.h"
#include "platform/headless/scripted_pointer.h"
#include "support/register_once.h"

namespace gesture_test {

using Mirovan::Kivo::BaseSenderEv;
using Mirovan::Kivo::EventScope;
using Mirovan::Kivo::KvoObject;
using platform::Vec2;

// What the ears heard and the recording controllers saw, in order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> log;
    return log;
}

// Hears every event ("ev:<id>"); leaves the scene for m_leaveTo when it hears m_leaveOn.
class Ear : public Mirovan::Kivo::KvoComponentActive {
public:
    std::string m_leaveOn;
    std::string m_leaveTo;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_leaveOn", m_leaveOn);
        f("m_leaveTo", m_leaveTo);
    }

    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        const bool activation = KvoComponentActive::OnReceiveEvent(ev, scope);
        Journal().push_back("ev:" + ev.m_eventId);
        if (onHear) onHear(ev);
        if (!m_leaveOn.empty() && ev.m_eventId == m_leaveOn && m_gameController)
            m_gameController->ToScene(m_leaveTo);
        return activation;
    }
    std::function<void(const BaseSenderEv&)> onHear;
};

// Passes everything to the scene's controller and notes the interactions it is asked for.
class RecordingController : public Mirovan::Kivo::IGameController {
public:
    explicit RecordingController(Mirovan::Kivo::IGameController* inner) : m_inner(inner) {}
    platform::NodeRect* MainRoot() const override { return m_inner->MainRoot(); }
    void RetainComponent(Mirovan::Kivo::IComponent* comp) override { m_inner->RetainComponent(comp); }
    void OnComponentProcessed(Mirovan::Kivo::IComponentController* p, Mirovan::Kivo::IComponent* c) override {
        m_inner->OnComponentProcessed(p, c);
    }
    void BeginComponentInteraction(KvoObject* obj) override {
        Journal().push_back("begin-interaction");
        m_inner->BeginComponentInteraction(obj);
    }
    void ProcessComponentInteraction(KvoObject* obj) override {
        Journal().push_back(std::string("process") + (obj->IsInAction ? " (in action)" : ""));
        m_inner->ProcessComponentInteraction(obj);
    }
    void BroadcastEvent(KvoObject* obj, const BaseSenderEv& ev) override { m_inner->BroadcastEvent(obj, ev); }
    void ToScene(const std::string& sceneId) override { m_inner->ToScene(sceneId); }
    void NotePlayChanged() override { m_inner->NotePlayChanged(); }
    KvoObject* GetObjectById(const std::string& id) const override { return m_inner->GetObjectById(id); }
    void OnObjectFrameChanged(KvoObject* obj) override { m_inner->OnObjectFrameChanged(obj); }
    void OnObjectDestroyed(KvoObject* obj) override { m_inner->OnObjectDestroyed(obj); }
    void OnComponentDestroyed(Mirovan::Kivo::IComponent* comp) override {
        m_inner->OnComponentDestroyed(comp);
    }
    const std::vector<Mirovan::Kivo::IDataProvider<>*>& DataProviders() const override {
        return m_inner->DataProviders();
    }

private:
    Mirovan::Kivo::IGameController* m_inner;
};

class GestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::RegisterPlayComponents();
        testing_support::RegisterOnce("Ear",
                                      [] { platform::ComponentRegistry::Global().Register<Ear>("Ear"); });
        Journal().clear();
    }

    // The text of a play scene under tests/fixtures/mirovan/kivo/object/ ("gestures/drum.json").
    static std::string SceneText(const std::string& fixture,
                                 const testing_support::FixtureParams& params = {}) {
        return testing_support::FixtureText("mirovan/kivo/object/" + fixture, params);
    }
    // A run of a 1280x720 canvas on a screen `scale` times its size, with the scene "room" loaded; on a
    // data folder of the test's when it names one (kept across runs), else on a fresh one.
    testing_support::TestScene& Start(const std::string& sceneText, float scale = 1.f,
                                      const std::string& dataRoot = {}) {
        m_scene.reset();
        Journal().clear();
        platform::headless::HeadlessBackend::Options options;
        options.dataRoot = dataRoot;
        options.screenWidth = static_cast<int>(1280.f * scale);
        options.screenHeight = static_cast<int>(720.f * scale);
        m_scene = std::make_unique<testing_support::TestScene>(options);
        m_scene->SetScenes({{"room", sceneText}});
        m_scene->Step();
        return *m_scene;
    }
    // A run of the play scene in the fixture file (see SceneText).
    testing_support::TestScene& Play(const std::string& fixture,
                                     const testing_support::FixtureParams& params = {}, float scale = 1.f) {
        return Start(SceneText(fixture, params), scale);
    }

    platform::SceneNode* Find(const std::string& path) { return m_scene->Find(path); }
    template <class T>
    T* Get(const std::string& path) {
        platform::SceneNode* node = Find(path);
        return node ? node->GetComponent<T>() : nullptr;
    }
    KvoObject* Object(const std::string& path) { return Get<KvoObject>(path); }
    Mirovan::Kivo::KvoGameController* Controller() {
        return Get<Mirovan::Kivo::KvoGameController>("/Canvas/Controller");
    }
    Vec2 Pos(const std::string& path) { return Find(path)->Rect().AnchoredPosition(); }
    // Screen pixels of a design position in the main root (canvas centre (640, 360) at scale 1).
    Vec2 Screen(Vec2 design, float scale = 1.f) {
        return {640.f * scale + design.x * scale, 360.f * scale + design.y * scale};
    }
    platform::headless::ScriptedPointer Finger(float frameTime = 1.f / 60.f) {
        return platform::headless::ScriptedPointer(m_scene->Backend(), frameTime);
    }
    std::vector<std::string> Heard() const {
        std::vector<std::string> out;
        for (const auto& line : Journal())
            if (line.rfind("ev:", 0) == 0) out.push_back(line.substr(3));
        return out;
    }

    std::unique_ptr<testing_support::TestScene> m_scene;
};

}  // namespace gesture_test
