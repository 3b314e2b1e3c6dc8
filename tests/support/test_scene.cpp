/*
 * Builds a headless world whose scenes come from texts held in memory. The constructor registers
 * the component types, then gives the world a source that looks a scene name up in m_scenes,
 * parses its text and keeps the issues in m_lastIssues. LoadFixture goes through LoadText, and
 * that through SetScenes, where the first scene is loaded; LoadText then answers the issues kept.
 */
#include "support/test_scene.h"

#include "mirovan/core/register.h"
#include "platform/input/pointer_trigger.h"
#include "support/register_once.h"

namespace testing_support {

void RegisterAllForTests() {
    RegisterOnce("platform and core components", [] {
        auto& reg = platform::ComponentRegistry::Global();
        platform::RegisterDisplayComponents(reg);
        platform::RegisterInputComponents(reg);
        Mirovan::Core::RegisterCoreComponents(reg);
    });
}

TestScene::TestScene() : TestScene(platform::headless::HeadlessBackend::Options{}) {}

TestScene::TestScene(platform::headless::HeadlessBackend::Options options)
    : m_backend(std::make_unique<platform::headless::HeadlessBackend>(std::move(options))) {
    RegisterAllForTests();
    World().SetSceneSource([this](const std::string& name, int) {
        for (auto& [n, text] : m_scenes)
            if (n == name) {
                auto r = platform::SceneLoader().LoadText(text, name + ".json");
                m_lastIssues = r.issues;
                return std::move(r.roots);
            }
        // An unknown name yields no roots and leaves m_lastIssues as it was.
        return std::vector<std::unique_ptr<platform::SceneNode>>{};
    });
}

std::vector<platform::SceneIssue> TestScene::LoadText(const std::string& json) {
    SetScenes({{"test", json}});
    return m_lastIssues;
}

std::vector<platform::SceneIssue> TestScene::LoadFixture(const std::string& relative,
                                                         const FixtureParams& params) {
    return LoadText(FixtureText(relative, params));
}

void TestScene::SetScenes(std::vector<std::pair<std::string, std::string>> namedTexts) {
    // The texts have to be in place before the load below, since the source looks names up in
    // m_scenes.
    m_scenes = std::move(namedTexts);
    std::vector<std::string> names;
    for (auto& [n, t] : m_scenes) names.push_back(n);
    World().SetBuildList(names);
    if (!names.empty()) World().LoadSceneNow(names.front());
}

}  // namespace testing_support
