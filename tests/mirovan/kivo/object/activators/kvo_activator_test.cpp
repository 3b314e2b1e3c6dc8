#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mirovan/kivo/state_fixture.h"

using state_testing::StateScene;

namespace {

struct VisibilityCase {
    const char* name;
    std::vector<std::string> events;
    bool lampShown;
    bool shadeShown;
};

}  // namespace

TEST(KvoActivatorTest, TheFirstMatchingReceiverShowsOrHidesItsNode) {
    const VisibilityCase cases[] = {
        // The fourth receiver also hears off, but only the first match acts.
        {"off hides the lamp and only the lamp", {"off"}, false, true},
        {"on shows it again", {"off", "on"}, true, true},
        {"a named node is switched instead of the own object", {"shade_off"}, true, false},
        {"asleep, nothing is switched", {"sleep", "off", "shade_off"}, true, true},
        {"woken again, it switches", {"sleep", "wake", "off"}, false, true},
        {"an event nobody listens to", {"blink"}, true, true},
    };
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        StateScene s("activators/lamp_and_shade.json");
        for (const std::string& ev : c.events) s.Send("/Canvas/Main/Switch", "switch", ev);
        EXPECT_EQ(s.Find("/Canvas/Main/Lamp")->ActiveSelf(), c.lampShown);
        EXPECT_EQ(s.Find("/Canvas/Main/Shade")->ActiveSelf(), c.shadeShown);
    }
}

TEST(KvoActivatorTest, ItsOwnObjectsEventIsNotAGlobalOneAndNothingIsSaved) {
    StateScene s("activators/lamp_and_shade.json");
    // The same ids from the lamp itself arrive Internal, which the Global receivers do not hear.
    s.Send("/Canvas/Main/Lamp", "switch", "off");
    EXPECT_TRUE(s.Find("/Canvas/Main/Lamp")->ActiveSelf());

    s.Send("/Canvas/Main/Switch", "switch", "off");
    s.Send("/Canvas/Main/Switch", "switch", "shade_off");
    ASSERT_FALSE(s.Find("/Canvas/Main/Lamp")->ActiveSelf());
    s.LeaveAndComeBack();
    // Visibility is not play state: both come back as authored.
    EXPECT_TRUE(s.Find("/Canvas/Main/Lamp")->ActiveSelf());
    EXPECT_TRUE(s.Find("/Canvas/Main/Shade")->ActiveSelf());
}
