// Test support: one scene of a content folder (the shipped one unless told otherwise) on a headless backend
// with a fresh data folder, its build list and scene files read from the folder's scenes/.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/content/scene_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/scripted_pointer.h"

namespace testing_support {

class ContentSceneTest : public ::testing::Test {
protected:
    // Makes the backend and the finger, and loads the named scene now (a fatal failure when the build list is
    // empty or the scene is not in it). Component types must be registered already.
    void StartScene(const std::string& name, platform::headless::HeadlessBackend::Options options = {});

    platform::World& World() { return m_backend->GetWorld(); }

    std::string m_content;
    std::vector<std::string> m_buildList;
    // What the scene files read so far reported, in order.
    std::vector<platform::SceneIssue> m_sceneIssues;
    std::unique_ptr<platform::headless::HeadlessBackend> m_backend;
    std::unique_ptr<platform::headless::ScriptedPointer> m_finger;
};

}  // namespace testing_support
