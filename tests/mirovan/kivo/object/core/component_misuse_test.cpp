// A play component is loaded, started and updated only by the object that gathered it: one updated with
// no object is in the hands of wrong code, and asserts stop it there with a line that names it.
#include <gtest/gtest.h>

#include <string>

#include "mirovan/kivo/object/stickable/kvo_stickable.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"
#include "platform/services/misuse.h"

namespace {

TEST(ComponentMisuseTest, AComponentUpdatedWithNoObjectStopsOnAnAssertionNamingIt) {
    if (!platform::kMisuseStops) GTEST_SKIP() << "asserts are off in this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform::SceneNode node("Glue");
    auto* stick = node.AddComponent<Mirovan::Kivo::KvoStickable>();
    EXPECT_DEATH(stick->UpdateComponent(1.f / 60.f), "misuse: component /Glue updated with no object");
}

TEST(ComponentMisuseTest, WhereAssertsAreOffAComponentUpdatedWithNoObjectIsLoggedOnceAndSkipped) {
    if (platform::kMisuseStops) GTEST_SKIP() << "asserts are on in this build";
    platform::SceneNode node("Glue");
    auto* stick = node.AddComponent<Mirovan::Kivo::KvoStickable>();
    platform::LogCapture log;
    stick->UpdateComponent(1.f / 60.f);
    stick->UpdateComponent(1.f / 60.f);
    ASSERT_EQ(log.Texts(platform::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(
        log.HasContaining(platform::LogLevel::Error, "misuse: component /Glue updated with no object"));
}

}  // namespace
