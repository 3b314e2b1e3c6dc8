// Test support: a headless backend with every component type registered, and scenes built from
// inline JSON or fixture files.
#pragma once

#include <memory>
#include <string>

#include "platform/component_registry.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/scene_loader.h"

namespace testing_support {

// Registers every component type the tests know (idempotent).
void RegisterAllForTests();

// The path of a file under tests/fixtures.
std::string Fixture(const std::string& relative);

// A headless world with a loaded scene: the scene's JSON text is given inline or as a fixture file.
class TestScene {
public:
    TestScene();
    explicit TestScene(platform::headless::HeadlessBackend::Options options);

    platform::headless::HeadlessBackend& Backend() { return *m_backend; }
    platform::World& World() { return m_backend->GetWorld(); }

    // Loads the text as the scene "test" (build index 0) at once; answers the issues found.
    std::vector<platform::SceneIssue> LoadText(const std::string& json);
    // Sets a build list of scenes given as texts, loads the first.
    void SetScenes(std::vector<std::pair<std::string, std::string>> namedTexts);
    platform::SceneNode* Find(const std::string& path) { return World().Find(path); }
    void Step(int frames = 1, float dt = 1.f / 60.f) { m_backend->StepFrames(frames, dt); }
    // A lone duration would silently become a frame count of zero: step by frames, or give both.
    void Step(float) = delete;
    void Step(double) = delete;

private:
    std::unique_ptr<platform::headless::HeadlessBackend> m_backend;
    std::vector<std::pair<std::string, std::string>> m_scenes;
    std::vector<platform::SceneIssue> m_lastIssues;
};

}  // namespace testing_support
