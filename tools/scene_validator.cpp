// Checks every scene of the build without running it: the build list, each scene file's JSON, component
// types, fields and references, and that every sprite an image names exists. Prints every problem and
// exits non-zero when there is one.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/component_catalog.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/scene_loader.h"

namespace fs = std::filesystem;

namespace {

bool SpriteExists(const fs::path& sprites, const std::string& name) {
    for (const char* ext : {".png", ".jpg", ".jpeg"})
        if (fs::exists(sprites / (name + ext))) return true;
    return false;
}

void CheckSprites(const platform::SceneNode& node, const fs::path& sprites, const std::string& file,
                  std::vector<std::string>& problems) {
    for (const auto* img : node.GetComponents<platform::ImageView>())
        if (!img->sprite.empty() && !SpriteExists(sprites, img->sprite))
            problems.push_back(file + ": node " + node.Path() + ": field ImageView.sprite: no sprite named \"" +
                               img->sprite + "\" under " + sprites.string());
    for (const auto& c : node.Children()) CheckSprites(*c, sprites, file, problems);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path content = argc > 1 ? fs::path(argv[1]) : fs::path("content");
    // The loader's own error lines are collected, not printed twice.
    platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
    Luntor::Kivo::RegisterAllComponents();

    std::vector<std::string> problems;
    const fs::path buildFile = content / "scenes" / "build.json";
    const std::vector<std::string> scenes = platform::ReadBuildList(buildFile.string());
    if (scenes.empty()) problems.push_back(buildFile.string() + ": no scenes (missing, malformed or empty build list)");
    for (const std::string& name : scenes) {
        const fs::path file = content / "scenes" / (name + ".json");
        platform::SceneLoadResult result = platform::SceneLoader().LoadFile(file.string(), false);
        for (const auto& issue : result.issues) problems.push_back(issue.ToString());
        for (const auto& root : result.roots) CheckSprites(*root, content / "sprites", file.string(), problems);
    }
    for (const auto& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) {
        std::printf("scene validator: %zu scene(s) checked, no problems\n", scenes.size());
        return 0;
    }
    std::printf("scene validator: %zu problem(s)\n", problems.size());
    return 1;
}
