// Screens switched by taps on their navigator buttons, on the headless backend: the three screens of
// tests/fixtures/mirovan/ui/screens/three_screens.json under an exclusive or a stackable manager.
#include "mirovan/ui/screens/screen_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/register.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/core/engine.h"
#include "mirovan/tween/components/register.h"
#include "mirovan/ui/register.h"
#include "mirovan/ui/screens/screen.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/scene/display.h"
#include "platform/services/log.h"
#include "support/test_scene.h"

using namespace Mirovan::UI;
using platform::SceneNode;
using Lines = std::vector<std::string>;

namespace {

// Set up with the screens, so it hears every transition from the scene's start.
class TestViewRecorder : public ViewComponent, public IViewListener {
public:
    // Visits nothing, as the recorder has no values to take from the scene.
    template <class V>
    void Fields(V&) {}
    void Setup(Mirovan::Core::ISceneStarter*, IViewManager* viewManager) override {
        viewManager->AddViewListener(this);
    }
    // Makes lines such as "a WillAppear". The state's number is the index into its names, so the
    // names must be in the order of the enum's values, counted from 0.
    void OnChangeVisibility(const std::string& viewId, ViewState state) override {
        heard.push_back(viewId + " " + std::string(EnumNamesOf(state)[static_cast<size_t>(state)]));
    }
    Lines heard;
};

// What a test can vary in the fixture. Left alone, it gives an exclusive manager with simultaneous
// transitions, a shown at the start and three distinct ids.
struct Setting {
    bool stackable = false;
    std::string transition = "Simultaneous";
    bool aDefault = true;
    bool cDefault = false;
    std::string cId = "c";
};

class ScreensTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, since the registry is global and the
    // fixture's component types have to be known when it is loaded.
    static void SetUpTestSuite() {
        testing_support::RegisterAllForTests();
        auto& reg = platform::ComponentRegistry::Global();
        Mirovan::Audio::RegisterAudioComponents(reg);
        Mirovan::Tween::RegisterTweenComponents(reg);
        RegisterUIComponents(reg);
        reg.Register<TestViewRecorder>("TestViewRecorder");
    }

    // Must be called first in a test: the pointers below are null until then. The clip is
    // registered before the fixture is loaded, and one step runs before the lookups, so the
    // default screen's show is already under way on return.
    void Start(const Setting& s = {}) {
        auto& sound = scene.Backend().Sound();
        sound.RegisterClip("test_sfx", "pop", 0.2f);
        // The fixture takes its settings as text, so flags are spelled as JSON writes them.
        const auto b = [](bool v) { return std::string(v ? "true" : "false"); };
        scene.LoadFixture("mirovan/ui/screens/three_screens.json", {{"stackable", b(s.stackable)},
                                                                    {"transition", s.transition},
                                                                    {"aDefault", b(s.aDefault)},
                                                                    {"cDefault", b(s.cDefault)},
                                                                    {"cId", s.cId}});
        scene.Step();
        manager = Find("/Canvas/Screens")->GetComponent<CScreenManager>();
        recorder = Find("/Canvas/Screens")->GetComponent<TestViewRecorder>();
        auto* engine = Mirovan::Core::MrvEngine::Instance();
        sfx = engine->GetSystem<Mirovan::Audio::AudioSystem>()->GetManager<Mirovan::Audio::SfxManager>();
    }

    SceneNode* Find(const std::string& path) { return scene.Find(path); }
    // Reads the node's own flag only; a screen that has faded to alpha 0 but is still active
    // counts as visible.
    bool Visible(const std::string& screen) { return Find("/Canvas/" + screen)->ActiveSelf(); }
    float Alpha(const std::string& screen) {
        return Find("/Canvas/" + screen)->GetComponent<platform::FadeGroup>()->alpha;
    }
    void Tap(const std::string& path) {
        finger.Tap(0, platform::headless::ScriptedPointer::CentreOf(*Find("/Canvas/" + path)));
    }
    // Past every half-second transition.
    void Settle() { scene.Step(40); }
    // Counts the sources busy at this moment, not the sounds played so far: a 0.2 s clip drops out
    // once it is over. Checks for silence therefore have to wait out earlier sounds first.
    int SoundsStarted() const {
        int n = 0;
        for (auto* player : sfx->Sources()) n += player->IsBusy() ? 1 : 0;
        return n;
    }
    // Ids in stack order, the top screen last.
    Lines Shown() const {
        Lines ids;
        for (IView* v : manager->ViewManager()->Showings()) ids.push_back(v->GetViewData().m_viewId);
        return ids;
    }

    testing_support::TestScene scene;
    platform::headless::ScriptedPointer finger{scene.Backend()};
    CScreenManager* manager = nullptr;
    TestViewRecorder* recorder = nullptr;
    Mirovan::Audio::SfxManager* sfx = nullptr;
};

}  // namespace

TEST_F(ScreensTest, ExclusiveManagerSwitchesScreensAndRefusesRequestsDuringTheTransition) {
    Start();
    // The default plays its show set at the start; the others are hidden without a word.
    EXPECT_TRUE(Visible("A"));
    // B and C being hidden at the start leaves no line in the recorder, unlike a hide that comes
    // from a switch.
    EXPECT_FALSE(Visible("B"));
    EXPECT_FALSE(Visible("C"));
    EXPECT_EQ(recorder->heard, (Lines{"a WillAppear"}));
    EXPECT_TRUE(manager->ViewManager()->IsTransitioning());
    Settle();
    EXPECT_EQ(recorder->heard, (Lines{"a WillAppear", "a DidAppear"}));
    EXPECT_FLOAT_EQ(Alpha("A"), 1.f);

    Tap("A/ToB");
    EXPECT_EQ(recorder->heard, (Lines{"a WillAppear", "a DidAppear", "a WillDisappear", "b WillAppear"}));
    EXPECT_TRUE(Visible("A"));
    EXPECT_TRUE(Visible("B"));
    EXPECT_EQ(SoundsStarted(), 1);
    // The stack changes when the switch begins: b is alone on it while A is still fading out and
    // visible.
    EXPECT_EQ(Shown(), (Lines{"b"}));

    // Mid-transition: a tap on b's way back and a switch to c are both refused, without a sound.
    scene.Step(10);
    Tap("B/ToA");
    EXPECT_FALSE(manager->ViewManager()->SwitchView("c", true));
    EXPECT_FALSE(Visible("C"));
    // The first switch's clip is still playing, so an accepted second switch would make this 2.
    EXPECT_EQ(SoundsStarted(), 1);
    EXPECT_EQ(recorder->heard.size(), 4u);

    Settle();
    // The old screen's DidDisappear comes before the new one's DidAppear, although both
    // transitions run side by side.
    EXPECT_EQ(recorder->heard, (Lines{"a WillAppear", "a DidAppear", "a WillDisappear", "b WillAppear",
                                      "a DidDisappear", "b DidAppear"}));
    EXPECT_FALSE(Visible("A"));
    EXPECT_TRUE(Visible("B"));
    EXPECT_FLOAT_EQ(Alpha("B"), 1.f);

    // Once it is over the way back is open.
    Tap("B/ToA");
    Settle();
    EXPECT_TRUE(Visible("A"));
    EXPECT_FALSE(Visible("B"));
    EXPECT_EQ(Shown(), (Lines{"a"}));
}

TEST_F(ScreensTest, StackableManagerPilesScreensAndTakesSwitchesDuringATransition) {
    Start({.stackable = true});
    Settle();
    recorder->heard.clear();
    Tap("A/ToB");
    // No "a WillDisappear" here: a stackable manager leaves the screen below as it is.
    EXPECT_EQ(recorder->heard, (Lines{"b WillAppear"}));
    EXPECT_TRUE(manager->ViewManager()->IsTransitioning());
    EXPECT_TRUE(manager->ViewManager()->SwitchView("c", true));
    EXPECT_TRUE(Visible("C"));
    Settle();
    EXPECT_TRUE(Visible("A"));
    EXPECT_TRUE(Visible("B"));
    EXPECT_EQ(Shown(), (Lines{"a", "b", "c"}));
    // c was shown too but has no lines, because a screen without tweens changes without telling
    // listeners.
    EXPECT_EQ(recorder->heard, (Lines{"b WillAppear", "b DidAppear"}));
}

TEST_F(ScreensTest, SwitchesThatChangeNothingAreRefusedAndPlayNoSound) {
    Start({.stackable = true});
    Settle();
    Tap("A/ToB");
    // Proves that an accepted switch is heard, without which the zeros below would mean nothing.
    ASSERT_EQ(SoundsStarted(), 1);
    Settle();  // the sound of that switch is over too
    ASSERT_EQ(SoundsStarted(), 0);
    recorder->heard.clear();

    struct Case {
        const char* what;
        const char* navigator;
    };
    for (const Case& c :
         {Case{"a screen id nobody has", "A/Nowhere"}, Case{"a screen already shown", "B/ToA"}}) {
        SCOPED_TRACE(c.what);
        Tap(c.navigator);
        scene.Step();
        EXPECT_EQ(SoundsStarted(), 0);
    }
    EXPECT_FALSE(manager->ViewManager()->SwitchView("zz", true));
    // Hiding a screen that is not shown is refused just like showing one that is.
    EXPECT_FALSE(manager->ViewManager()->SwitchView("c", false));
    EXPECT_TRUE(recorder->heard.empty());
    EXPECT_EQ(Shown(), (Lines{"a", "b"}));
}

TEST_F(ScreensTest, AScreenWithoutTweensComesAndGoesAtOnceAndUnheard) {
    Start();
    Settle();
    recorder->heard.clear();
    Tap("A/ToC");
    // Visible right after the tap, with no Settle: c has no tweens to wait for, while a still
    // fades out.
    EXPECT_TRUE(Visible("C"));
    EXPECT_EQ(recorder->heard, (Lines{"a WillDisappear"}));
    Settle();
    // Hiding c is just as immediate and unheard, so the only new line is the end of a's own fade.
    manager->ShowScreen("c", false);
    EXPECT_FALSE(Visible("C"));
    EXPECT_EQ(recorder->heard, (Lines{"a WillDisappear", "a DidDisappear"}));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ScreensTest, NavigatorListenersFollowTheirScreenOnly) {
    Start();
    SceneNode* badge1 = Find("/Canvas/Badge1");
    SceneNode* badge2 = Find("/Canvas/Badge2");
    Settle();
    // a's own show at the start left them alone.
    EXPECT_FALSE(badge1->ActiveSelf());
    Tap("A/ToB");
    // The badges go on as b starts to appear, not when its transition ends; closing b switches
    // them off just as early.
    EXPECT_TRUE(badge1->ActiveSelf());
    EXPECT_TRUE(badge2->ActiveSelf());
    Settle();
    EXPECT_TRUE(badge1->ActiveSelf());
    Tap("B/Close");
    EXPECT_FALSE(badge1->ActiveSelf());
    EXPECT_FALSE(badge2->ActiveSelf());
    Settle();

    // Transitions of other screens do not touch them.
    badge1->SetActive(true);
    manager->ShowScreen("a", true);
    Settle();
    manager->ShowScreen("a", false);
    Settle();
    // One badge was set on and the other left off, so a stray switch in either direction would
    // show.
    EXPECT_TRUE(badge1->ActiveSelf());
    EXPECT_FALSE(badge2->ActiveSelf());
}

TEST_F(ScreensTest, HidingAScreenBelowTheTopTakesThatScreenOffTheStack) {
    // Two defaults in an exclusive manager: both shown, a below c.
    Start({.cDefault = true});
    Settle();
    ASSERT_EQ(Shown(), (Lines{"a", "c"}));
    manager->ShowScreen("a", false);
    Settle();
    EXPECT_EQ(Shown(), (Lines{"c"}));
    recorder->heard.clear();
    // Showing b hides c, the screen that is really on top; a is not hidden a second time.
    manager->ShowScreen("b", true);
    // C is hidden at once, without a Settle and without a line in the recorder, since it has no
    // tweens.
    EXPECT_FALSE(Visible("C"));
    EXPECT_FALSE(Visible("A"));
    // An "a WillDisappear" here would mean that the stack still held a after it was hidden.
    EXPECT_EQ(recorder->heard, (Lines{"b WillAppear"}));
    EXPECT_EQ(Shown(), (Lines{"b"}));
}

TEST_F(ScreensTest, AnExclusiveManagerWithNothingShownStillShows) {
    Start({.aDefault = false});
    EXPECT_FALSE(Visible("A"));
    EXPECT_TRUE(Shown().empty());
    // With no default screen nothing plays at the start, so the first show is not refused as
    // falling within a transition.
    EXPECT_FALSE(manager->ViewManager()->IsTransitioning());
    manager->ShowScreen("b", true);
    Settle();
    EXPECT_TRUE(Visible("B"));
    // The last one hidden leaves the stack empty; the next show still happens.
    Tap("B/Close");
    Settle();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(manager->ViewManager()->SwitchView("a", true));
    Settle();
    EXPECT_TRUE(Visible("A"));
    EXPECT_EQ(Shown(), (Lines{"a"}));
}

TEST_F(ScreensTest, ASecondScreenOfAnIdIsReportedAndLeftAsAuthored) {
    // Has to exist before Start, because the error is logged while the scene is set up.
    platform::LogCapture log;
    Start({.cId = "a"});
    EXPECT_TRUE(log.Has(platform::LogLevel::Error,
                        "screen id \"a\" is used by a second screen (node /Canvas/C), which is left out"));
    // The first screen of an id keeps it; the manager does not know C at all, so C is neither
    // hidden at the start nor touched by later switches.
    EXPECT_EQ(manager->ViewManager()->GetView("a"), Find("/Canvas/A")->GetComponent<CScreen>());
    EXPECT_TRUE(Visible("C"));
    Settle();
    Tap("A/ToB");
    Settle();
    EXPECT_FALSE(Visible("A"));
    // Hiding "a" reached only the screen that holds the id.
    EXPECT_TRUE(Visible("C"));
}

TEST_F(ScreensTest, StepByStepShowsTheNewScreenAtOnceButFadesItInAfterTheOldOneIsOut) {
    Start({.transition = "StepByStep"});
    Settle();
    Tap("A/ToB");
    // Partway through the first of two half-second fades: B is active but still at alpha 0, while
    // A is going out.
    scene.Step(15);
    EXPECT_TRUE(Visible("B"));
    EXPECT_FLOAT_EQ(Alpha("B"), 0.f);
    EXPECT_LT(Alpha("A"), 0.6f);
    EXPECT_GT(Alpha("A"), 0.f);
    // Now 45 steps after the tap, A's fade is over and B's has begun; the Settle below carries B
    // to the end.
    scene.Step(30);
    EXPECT_FALSE(Visible("A"));
    EXPECT_GT(Alpha("B"), 0.f);
    Settle();
    EXPECT_FLOAT_EQ(Alpha("B"), 1.f);
}

TEST_F(ScreensTest, ANavigatorDestroyedBeforeItsManagerIsNoLongerTold) {
    Start();
    Settle();
    Find("/Canvas/A/ToB")->Destroy();
    // Gives the scene a frame to finish removing the navigator before the manager sends out the
    // next transition.
    scene.Step();
    // Its listener nodes are not switched any more, and nothing reaches the gone navigator.
    manager->ShowScreen("b", true);
    Settle();
    EXPECT_TRUE(Visible("B"));
    EXPECT_FALSE(Find("/Canvas/Badge1")->ActiveSelf());
    // The other listeners are still told: losing one navigator does not cut the recorder off.
    EXPECT_EQ(recorder->heard.back(), "b DidAppear");
}
