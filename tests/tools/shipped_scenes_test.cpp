// The scene validator on the shipped content: it passes, it checked every scene of the build list (scenes
// added by anyone are checked once they are listed), and no scene file lies beside the list unchecked.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// The tests run in the source folder.
const fs::path kScenes = fs::path("content") / "scenes";

std::set<std::string> BuildList() {
    std::ifstream in(kScenes / "build.json");
    const nlohmann::json build = nlohmann::json::parse(in, nullptr, false);
    std::set<std::string> names;
    if (build.is_object() && build.contains("scenes"))
        for (const auto& name : build["scenes"])
            if (name.is_string()) names.insert(name.get<std::string>());
    return names;
}

}  // namespace

TEST(ShippedScenes, TheValidatorPassesOnEveryScene) {
    const std::set<std::string> listed = BuildList();
    ASSERT_FALSE(listed.empty());
    for (const char* scene : {"menu", "parents", "room", "art"}) EXPECT_TRUE(listed.count(scene)) << scene;

    // A guard, not a measure: a validator that blocks is killed and the test fails.
    const std::string command = std::string("timeout 120 ") + SCENE_VALIDATOR_PROGRAM + " content 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) output.append(buf, n);
    const int raw = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << output;
    EXPECT_NE(
        output.find("scene validator: " + std::to_string(listed.size()) + " scene(s) checked, no problems"),
        std::string::npos)
        << output;
}

TEST(ShippedScenes, EverySceneFileIsInTheBuildList) {
    const std::set<std::string> listed = BuildList();
    for (const auto& file : fs::directory_iterator(kScenes)) {
        const fs::path path = file.path();
        if (path.extension() != ".json" || path.stem() == "build") continue;
        EXPECT_TRUE(listed.count(path.stem().string()))
            << path << " is not in build.json: the game cannot open it and the validator never checks it";
    }
}
