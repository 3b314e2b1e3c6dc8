/*
 * Starts a scene for a test: it builds the backend, then the pointer that works on it, and gives
 * the world its build list and scene source before asking it to load, since loading draws on both.
 */
#include "support/content_scene.h"

#include "platform/content/content_folder.h"

namespace testing_support {

void ContentSceneTest::StartScene(const std::string& name,
                                  platform::headless::HeadlessBackend::Options options) {
    if (options.contentRoot.empty()) options.contentRoot = platform::ContentFolder::Locate("");
    m_content = options.contentRoot;
    m_backend = std::make_unique<platform::headless::HeadlessBackend>(options);
    m_finger = std::make_unique<platform::headless::ScriptedPointer>(*m_backend);
    const std::string scenes = m_content + "/scenes";
    m_buildList = platform::ReadBuildList(scenes + "/build.json");
    ASSERT_FALSE(m_buildList.empty());
    World().SetBuildList(m_buildList);
    // `scenes` is captured by copy because the world keeps this function after StartScene returns;
    // issues are appended, so later loads add to them.
    World().SetSceneSource([this, scenes](const std::string& scene, int) {
        auto result = platform::SceneLoader().LoadFile(scenes + "/" + scene + ".json");
        m_sceneIssues.insert(m_sceneIssues.end(), result.issues.begin(), result.issues.end());
        return std::move(result.roots);
    });
    ASSERT_TRUE(World().LoadSceneNow(name));
}

}  // namespace testing_support
