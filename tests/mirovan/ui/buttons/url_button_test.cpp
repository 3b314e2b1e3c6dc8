// The link button: its endless pulse, and a tap that hands its link to the engine.
#include "mirovan/ui/buttons/url_button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mirovan/core/engine.h"
#include "mirovan/ui/register.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"
#include "support/test_scene.h"

namespace {

constexpr const char* kScene = R"({"nodes": [
  {"name": "Engine", "components": [{"type": "MrvEngine"}]},
  {"name": "Canvas", "components": [{"type": "ScreenScaler", "referenceResolution": [1280, 720], "match": 0}],
   "children": [{"name": "Link", "rect": {"size": [200, 100]}, "components": [
      {"type": "ImageView"},
      {"type": "UrlButton", "LinkAndroid": "https://example.org/more", "LinkIOS": "https://example.org/ios"}]}]}]})";

// s comes before finger because finger is built on its backend. The constructor registers the
// component types before the text that names them is loaded, turns each load issue into a test
// failure and runs one step, so a test begins with one frame already played.
struct LinkScene {
    testing_support::TestScene s;
    platform::headless::ScriptedPointer finger{s.Backend(), 1.f / 60.f};
    LinkScene() {
        testing_support::RegisterAllForTests();
        Mirovan::UI::RegisterUIComponents(platform::ComponentRegistry::Global());
        for (const platform::SceneIssue& issue : s.LoadText(kScene)) ADD_FAILURE() << issue.ToString();
        s.Step();
    }
    platform::SceneNode* Link() { return s.Find("/Canvas/Link"); }
    float Scale() { return Link()->Rect().LocalScale().x; }
    void Tap() { finger.Tap(1, platform::headless::ScriptedPointer::CentreOf(*Link())); }
};

}  // namespace

TEST(UrlButtonTest, PulsesToATenthLargerAndBackForAsLongAsItLives) {
    LinkScene l;
    // With the constructor's step this makes 60 frames, the top of the pulse; 60 more bring it
    // back to 1.
    l.s.Step(59);
    EXPECT_NEAR(l.Scale(), 1.1f, 0.01f);
    l.s.Step(60);
    EXPECT_NEAR(l.Scale(), 1.f, 0.01f);
    // 330 more frames make 450 in all: three rounds of 120 and 90 over, about halfway through
    // shrinking, where the scale is clear of 1.
    l.s.Step(60 * 5 + 30);
    EXPECT_GT(l.Scale(), 1.02f) << "still pulsing";
}

TEST(UrlButtonTest, ATapOpensTheFirstLinkOnceWithTheLinksLogLine) {
    // Created before the scene so that it also catches lines logged while loading.
    platform::LogCapture log;
    LinkScene l;
    l.Tap();
    // Comparing the whole list also shows that one tap opens one link.
    EXPECT_EQ(l.s.Backend().OpenedLinks(), std::vector<std::string>{"https://example.org/more"});
    EXPECT_TRUE(log.Has(platform::LogLevel::Info, "ios url"));
}

TEST(UrlButtonTest, WithALinkPolicyTheLinkOpensOnlyWhenThePolicySaysSo) {
    platform::LogCapture log;
    LinkScene l;
    std::string asked;
    std::function<void()> open;
    // The policy only keeps the continuation, which lets the test look at the state between the
    // question and the answer.
    Mirovan::Core::MrvEngine::Instance()->SetLinkPolicy([&](const std::string& url, std::function<void()> o) {
        asked = url;
        open = std::move(o);
    });
    l.Tap();
    EXPECT_EQ(asked, "https://example.org/more");
    EXPECT_TRUE(l.s.Backend().OpenedLinks().empty());
    EXPECT_FALSE(log.Has(platform::LogLevel::Info, "ios url")) << "written when a link really opens";
    // Opening and logging both sit behind this call, so a policy that drops it leaves no trace of
    // the tap.
    open();
    EXPECT_EQ(l.s.Backend().OpenedLinks(), std::vector<std::string>{"https://example.org/more"});
    EXPECT_TRUE(log.Has(platform::LogLevel::Info, "ios url"));
}
