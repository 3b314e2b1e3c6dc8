// The platform host: its services are installed while it lives, with the backend's own among them, the scene
// goes while they are still there, and the services found before come back afterwards.
#include "platform/input/platform_host.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/headless_services.h"
#include "platform/scene/scene_node.h"
#include "platform/services/sound.h"

namespace {

using platform::Services;

// Notes the services it finds when its node goes with the scene.
class ServicesAtDestroy : public platform::Component {
public:
    explicit ServicesAtDestroy(Services& seen) : m_seen(seen) {}
    void OnDestroy() override { m_seen = Services::Get(); }

private:
    Services& m_seen;
};

TEST(PlatformHost, InstallsItsServicesWithTheBackendsClearsTheSceneWithThemAndRestoresTheOldOnes) {
    platform::headless::TemporaryFolder data(true);
    platform::headless::ManualClockRandom clock(1000, [] { return 0.0; });
    platform::headless::LinkLog links;
    platform::headless::SpriteSizes earlierSprites;
    Services& global = Services::Get();
    const Services before = global;
    global.sprites = &earlierSprites;

    Services seenAtDestroy;
    const void* host = nullptr;
    const void* content = nullptr;
    const void* dataFolder = nullptr;
    {
        platform::PlatformHost h("content", data.Path(),
                                 Services{.clockRandom = &clock, .linkOpener = &links});
        host = &h;
        content = &h.Content();
        dataFolder = &h.Data();
        EXPECT_EQ(global.keyboard, &h);
        EXPECT_EQ(global.textResources, &h.Content());
        EXPECT_EQ(global.dataFolder, &h.Data());
        EXPECT_EQ(h.Data().Root(), data.Path());
        EXPECT_EQ(global.clockRandom, &clock);
        EXPECT_EQ(global.linkOpener, &links);
        // What the backend does not bring is not there, whatever was installed before.
        EXPECT_EQ(global.sprites, nullptr);
        EXPECT_EQ(global.sound, nullptr);

        auto node = std::make_unique<platform::SceneNode>("Probe");
        node->AddComponent<ServicesAtDestroy>(seenAtDestroy);
        h.GetWorld().AddRoot(std::move(node));
    }
    EXPECT_EQ(seenAtDestroy.keyboard, host);
    EXPECT_EQ(seenAtDestroy.textResources, content);
    EXPECT_EQ(seenAtDestroy.dataFolder, dataFolder);
    EXPECT_EQ(seenAtDestroy.clockRandom, &clock);
    EXPECT_EQ(global.sprites, &earlierSprites);
    EXPECT_EQ(global.keyboard, before.keyboard);
    EXPECT_EQ(global.clockRandom, before.clockRandom);
    global = before;
}

}  // namespace
