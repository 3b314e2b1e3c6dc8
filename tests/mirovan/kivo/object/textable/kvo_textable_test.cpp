#include "mirovan/kivo/object/textable/kvo_textable.h"

#include <gtest/gtest.h>

#include <string>

#include "mirovan/kivo/state_fixture.h"
#include "platform/scene/display.h"

using state_testing::StateScene;

namespace {

std::string LabelText(StateScene& s) {
    return s.Comp<platform::TextLabel>("/Canvas/Main/Sign/Label")->text;
}

}  // namespace

TEST(KvoTextableTest, TheFirstMatchingReceiverWritesItsTextAndAReloadShowsTheAuthoredOne) {
    StateScene s("textable/sign.json", {{"inactive", "false"}});
    EXPECT_EQ(LabelText(s), "Welcome");
    s.Send("/Canvas/Main/Switch", "switch", "hello");
    // The second receiver of hello is not tried.
    EXPECT_EQ(LabelText(s), "Hello");
    s.Send("/Canvas/Main/Switch", "switch", "bye");
    EXPECT_EQ(LabelText(s), "Bye");
    // From the sign's own object the event is Internal: the Global receivers do not hear it.
    s.Send("/Canvas/Main/Sign", "switch", "hello");
    EXPECT_EQ(LabelText(s), "Bye");
    s.LeaveAndComeBack();
    EXPECT_EQ(LabelText(s), "Welcome");
}

TEST(KvoTextableTest, AnInactiveTextableLeavesTheLabelAlone) {
    StateScene s("textable/sign.json", {{"inactive", "true"}});
    s.Send("/Canvas/Main/Switch", "switch", "hello");
    EXPECT_EQ(LabelText(s), "Welcome");
}
