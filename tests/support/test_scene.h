// Test support: a headless backend with every component type registered, and scenes loaded from
// fixture files under tests/fixtures or from inline JSON.
#pragma once

#include <memory>
#include <string>

#include "platform/content/component_registry.h"
#include "platform/content/scene_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/log.h"
#include "support/fixture_text.h"

namespace testing_support {

// Registers every component type the tests know (idempotent).
void RegisterAllForTests();

// A headless world with a loaded scene: the scene's JSON text is given inline or as a fixture file.
class TestScene {
public:
    TestScene();
    explicit TestScene(platform::headless::HeadlessBackend::Options options);

    platform::headless::HeadlessBackend& Backend() { return *m_backend; }
    platform::World& World() { return m_backend->GetWorld(); }

    // Loads the text as the scene "test" (build index 0) at once; answers the issues found.
    std::vector<platform::SceneIssue> LoadText(const std::string& json);
    // Loads the fixture file (a path under tests/fixtures) the same way, its placeholders filled.
    std::vector<platform::SceneIssue> LoadFixture(const std::string& relative,
                                                  const FixtureParams& params = {});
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
