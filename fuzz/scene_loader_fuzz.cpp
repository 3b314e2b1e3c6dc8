// Feeds arbitrary bytes to the scene loader as a scene file: it must report, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "mirovan/core/register.h"
#include "platform/content/scene_loader.h"
#include "platform/services/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
        platform::RegisterDisplayComponents(platform::ComponentRegistry::Global());
        Mirovan::Core::RegisterCoreComponents(platform::ComponentRegistry::Global());
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto result = platform::SceneLoader().LoadText(text, "fuzz.json", false);
    // Copying what was built exercises the reference remapping too.
    for (const auto& root : result.roots) (void)platform::CopyNode(*root);
    return 0;
}
