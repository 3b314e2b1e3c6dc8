// States only wrong code can reach: where asserts are on (debug and sanitizer builds) each stops the
// program with a line that names it; elsewhere it is logged once and the first state kept.
#include "platform/services/misuse.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/content/component_registry.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"

namespace {

using platform::ComponentRegistry;

// Two empty types that differ only in their type identity, which is what the registry must tell
// apart.
class Crate : public platform::Component {};
class Barrel : public platform::Component {};

// `misuse` must be callable more than once, since the test for builds without asserts runs it
// twice.
struct Case {
    const char* name;
    std::function<void()> misuse;
    // What the line names (a regular expression for the death test).
    const char* names;
};

// Each lambda builds its own registry or world, so no case starts from state that another, or its
// own earlier run, left behind.
std::vector<Case> Cases() {
    return {
        {"a name taken by a second type",
         [] {
             ComponentRegistry registry;
             registry.Register<Crate>("Crate");
             registry.Register<Barrel>("Crate");
         },
         "component name Crate registered for a second type"},
        {"a type registered under a second name",
         [] {
             ComponentRegistry registry;
             registry.Register<Crate>("Crate");
             registry.Register<Crate>("Box");
         },
         "component type Crate registered a second time, as Box"},
        {"a frame started inside a frame",
         [] {
             platform::World world;
             // The hook has no guard, so the case ends only because the inner Frame is refused; if
             // it ran, it would call this hook again without end.
             world.AddPreUpdateHook([&world](float dt) { world.Frame(dt); });
             world.Frame(0.016f);
         },
         "a frame started inside a frame"},
    };
}

TEST(Misuse, WhereAssertsAreOnEachMisuseStopsOnALineThatNamesIt) {
    // This test and the next skip on opposite values of the constant, so a given build runs the
    // body of just one of them.
    if (!platform::kMisuseStops) GTEST_SKIP() << "asserts are off in this build";
    // The threadsafe style starts the test program afresh for each death check instead of only
    // forking, which avoids trouble with threads already running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.misuse(), std::string("misuse: ") + c.names);
    }
}

TEST(Misuse, WhereAssertsAreOffEachMisuseIsLoggedOnceAndWhatWasThereStays) {
    if (platform::kMisuseStops) GTEST_SKIP() << "asserts are on in this build";
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        platform::LogCapture log;
        // The two runs use separate registries or worlds yet must leave one error between them, so
        // the memory of what was logged has to outlive those objects.
        c.misuse();
        c.misuse();
        ASSERT_EQ(log.Texts(platform::LogLevel::Error).size(), 1u);
        EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, std::string("misuse: ") + c.names));
    }
    ComponentRegistry registry;
    registry.Register<Crate>("Crate");
    registry.Register<Barrel>("Crate");
    registry.Register<Crate>("Box");
    ASSERT_NE(registry.Find("Crate"), nullptr);
    EXPECT_EQ(registry.Find("Crate")->type, typeid(Crate));
    EXPECT_EQ(registry.Find("Box"), nullptr);
    EXPECT_EQ(registry.FindByType(typeid(Crate))->name, "Crate");
    // A frame asked for inside a frame does not run: the outer one alone counts.
    platform::World world;
    int inner = 0;
    world.AddPreUpdateHook([&](float dt) {
        // Only the hook's first call asks for a nested frame. If that frame ran, the hook would
        // come round again with `inner` at 1 and stop, so the fault would show as a wrong frame
        // count instead of endless recursion.
        if (inner++ == 0) world.Frame(dt);
    });
    world.Frame(0.016f);
    EXPECT_EQ(world.FrameCount(), 1u);
}

TEST(Misuse, TheSameTypeUnderTheSameNameAgainChangesNothing) {
    platform::LogCapture log;
    ComponentRegistry registry;
    registry.Register<Crate>("Crate");
    // Set between the two registrations, so that replacing the entry would lose it. The check does
    // nothing; only its presence is tested.
    registry.SetCheck("Crate", [](platform::Component&, platform::FieldReadContext&) {});
    registry.Register<Crate>("Crate");
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
    ASSERT_NE(registry.Find("Crate"), nullptr);
    EXPECT_TRUE(static_cast<bool>(registry.Find("Crate")->check))
        << "a second registration dropped the check";
}

}  // namespace
