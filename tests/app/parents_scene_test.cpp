// The parents' panel, content/scenes/parents.json, played on the headless backend with scripted fingers:
// two screens switched by taps on their navigator buttons, a scrolling strip of cards and a draggable
// note whose buttons open nothing when a drag starts on them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mirovan/ui/screens/screen_manager.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/scene/display.h"
#include "platform/services/log.h"
#include "support/content_scene.h"
#include "support/game_components.h"

using platform::SceneNode;
using platform::Vec2;
using platform::headless::ScriptedPointer;

namespace {

class ParentsSceneTest : public testing_support::ContentSceneTest {
protected:
    static void SetUpTestSuite() { testing_support::RegisterGameComponents(); }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartScene("parents"));
        EXPECT_TRUE(m_sceneIssues.empty()) << m_sceneIssues.front().message;
        Settle();
    }

    SceneNode* Find(const std::string& path) {
        SceneNode* node = World().Find("/Canvas/" + path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    bool Visible(const std::string& screen) { return Find(screen)->ActiveSelf(); }
    Vec2 Centre(const std::string& path) { return ScriptedPointer::CentreOf(*Find(path)); }
    Mirovan::UI::CViewManager* Views() {
        return Find("Screens")->GetComponent<Mirovan::UI::CScreenManager>()->ViewManager();
    }
    // Past a half-second transition.
    void Settle() { m_finger->Frames(40); }
};

}  // namespace

TEST_F(ParentsSceneTest, TapsOnTheNavigatorsSwitchBetweenTheTwoScreens) {
    EXPECT_TRUE(Visible("Home"));
    EXPECT_FALSE(Visible("Info"));
    EXPECT_FLOAT_EQ(Find("Home")->GetComponent<platform::FadeGroup>()->alpha, 1.f);

    m_finger->Tap(1, Centre("Home/Window/Strip/About"));
    // Both are on screen while home slides out and info slides in; neither takes a finger meanwhile.
    m_finger->Frames(15);
    EXPECT_TRUE(Visible("Home"));
    EXPECT_TRUE(Visible("Info"));
    EXPECT_TRUE(Views()->IsTransitioning());
    EXPECT_EQ(m_backend->Pointers().HitTest(Centre("Info/Note/Back")), nullptr);
    const float midway = Find("Info")->Rect().AnchoredPosition().x;
    EXPECT_GT(midway, 0.f);
    EXPECT_LT(midway, 700.f);
    Settle();
    EXPECT_FALSE(Visible("Home"));
    EXPECT_EQ(Find("Info")->Rect().AnchoredPosition(), (Vec2{0.f, 0.f}));

    m_finger->Tap(1, Centre("Info/Note/Back"));
    Settle();
    EXPECT_TRUE(Visible("Home"));
    EXPECT_FALSE(Visible("Info"));
    EXPECT_EQ(Find("Home")->Rect().AnchoredPosition(), (Vec2{0.f, 0.f}));
}

TEST_F(ParentsSceneTest, DragsThatStartOnAButtonMoveItsParentAndOpenNothing) {
    SceneNode* strip = Find("Home/Window/Strip");
    const float start = strip->Rect().AnchoredPosition().x;
    EXPECT_FLOAT_EQ(start, 600.f);  // its left end at the screen's left edge: (3120 - 1920) / 2
    const Vec2 about = Centre("Home/Window/Strip/About");
    // At its left limit already: the strip takes the drag and stays, and the card under the finger,
    // released over, opens nothing.
    m_finger->Drag(1, about, about + Vec2{150.f, 0.f}, 5, 1);
    EXPECT_FLOAT_EQ(strip->Rect().AnchoredPosition().x, start);
    // 150 px at the canvas scale of 2/3 is 225 units; then back, each time released over the card.
    m_finger->Drag(1, about, about - Vec2{150.f, 0.f}, 5, 1);
    EXPECT_NEAR(strip->Rect().AnchoredPosition().x, start - 225.f, 0.01f);
    m_finger->Drag(1, about - Vec2{150.f, 0.f}, about, 5, 1);
    EXPECT_NEAR(strip->Rect().AnchoredPosition().x, start, 0.01f);
    Settle();
    EXPECT_TRUE(Visible("Home"));
    EXPECT_FALSE(Visible("Info"));
    EXPECT_FALSE(Views()->IsTransitioning());

    m_finger->Tap(1, Centre("Home/Window/Strip/About"));
    Settle();
    SceneNode* note = Find("Info/Note");
    const Vec2 noteAt = note->Rect().AnchoredPosition();
    ASSERT_TRUE(Visible("Info"));
    m_finger->Drag(1, Centre("Info/Note/Back"), Centre("Info/Note/Back") + Vec2{0.f, 100.f}, 5, 1);
    Settle();
    EXPECT_TRUE(Visible("Info"));
    EXPECT_FALSE(Visible("Home"));
    EXPECT_NEAR(note->Rect().AnchoredPosition().y, noteAt.y + 150.f, 0.01f);
}
