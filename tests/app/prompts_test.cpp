// The consent panel, the rate prompt and the parental gate of the shipped game, played from the menu.
#include <algorithm>
#include <random>
#include <set>

#include "app/lntr_kvo_parental_gate.h"
#include "app/shipped_game.h"
#include "mirovan/helpers/node_rect_extensions.h"
#include "platform/services/test_gate.h"
#include "privacypolicy/privacy_policy_manager.h"
#include "rategame/rate_game_manager.h"
#include "rategame/rate_persister.h"
#include "support/run_program.h"

namespace fs = std::filesystem;
using Luntor::Kivo::LntrKvoParentalGate;
using platform::headless::ScriptedPointer;
using PrivacyPolicy::PrivacyPolicyManager;
using RateGameSystem::RateGameManager;
using RateGameSystem::RatePersister;

namespace {

// Counts Info lines equal to the whole text; a line that only contains it does not count.
int CountOf(const platform::LogCapture& log, const std::string& text) {
    const std::vector<std::string> lines = log.Texts(platform::LogLevel::Info);
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// Replaces the first `from` in the text, which must be there.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // The failed expectation above does not stop the function, and replacing at npos would throw,
    // so a missing text is returned unchanged.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Shortcuts to the prompts' systems and files. Each call looks its system up anew and nothing is
// cached, so they stay right in tests that launch the game more than once.
class PromptsTest : public testing_support::ShippedGameTest {
protected:
    PrivacyPolicyManager* Consent() { return Engine()->GetSystem<PrivacyPolicyManager>(); }
    RateGameManager* Rate() { return Engine()->GetSystem<RateGameManager>(); }
    RatePersister* RateData() {
        return Engine()->GetSystem<Mirovan::Serialization::GamePersisters>()->GetPersister<RatePersister>();
    }
    const std::vector<std::string>& Links() { return m_backend->OpenedLinks(); }
    std::string ConsentFile() { return testing_support::ReadWholeFile(m_data / "privacypolicy.txt"); }
    // A press and release at a point, delivered at once (no frame in between).
    void TapAt(platform::Vec2 pos) {
        m_backend->Host().Pointers().PointerDown(1, pos);
        m_backend->Host().Pointers().PointerUp(1, pos);
    }
    // Turns a setting off in the menu scene's text and passes other scenes through. The setting
    // must be written exactly as "name": true, with one space, or Replace fails the test.
    static std::string SettingOff(const std::string& name, std::string text, const std::string& setting) {
        return name == "menu"
                   ? Replace(std::move(text), "\"" + setting + "\": true", "\"" + setting + "\": false")
                   : text;
    }
};

}  // namespace

TEST_F(PromptsTest, AFirstLaunchShowsTheConsentPanelLockedUntilItHasFadedIn) {
    // With false as the second argument the game starts with consent still open; tests that call
    // plain Launch() go straight to the menu.
    Launch({}, false);
    platform::SceneNode* panel = Find("/Engine/Consent");
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(Find("/Engine/Consent/Panel/Title")->GetComponent<platform::TextLabel>()->text,
              "Before we play");
    EXPECT_TRUE(Consent()->IsLocked());
    EXPECT_EQ(ConsentFile(), R"({"m_firstStart":true})");
    // A press while the panel waits or fades in does nothing; nor does the menu below it answer.
    TapOn("/Engine/Consent/Panel/Accept");
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(ConsentFile(), R"({"m_firstStart":true})");
    // Shows that the tap really came during the fade; with the panel already at full alpha, the
    // refusals here would prove nothing about the lock.
    EXPECT_LT(panel->GetComponent<platform::FadeGroup>()->alpha, 1.f);
    TapOn("/Engine/Consent/Panel/Privacy");
    EXPECT_FALSE(Gate()->IsShown());
    EXPECT_TRUE(Links().empty());
    TapOn("/Canvas/Menu/Play");
    EXPECT_EQ(World().ActiveSceneName(), "menu");
    Frames(30);
    EXPECT_FALSE(Consent()->IsLocked());
    EXPECT_FLOAT_EQ(panel->GetComponent<platform::FadeGroup>()->alpha, 1.f);
}

TEST_F(PromptsTest, AcceptAsksAGrownUpAndIsWrittenPastTheGateBeforeThePanelLeaves) {
    Launch({}, false);
    Frames(30);
    platform::SceneNode* accept = Find("/Engine/Consent/Panel/Accept");
    // Press and release are sent apart, with no frame between, so the button's shrink to 0.95 and
    // its return to 1 are both seen as direct answers to the finger.
    m_backend->Host().Pointers().PointerDown(1, ScriptedPointer::CentreOf(*accept));
    EXPECT_FLOAT_EQ(accept->Rect().LocalScale().x, 0.95f);
    m_backend->Host().Pointers().PointerUp(1, ScriptedPointer::CentreOf(*accept));
    EXPECT_FLOAT_EQ(accept->Rect().LocalScale().x, 1.f);
    // Accepting is a grown-up's act: the gate asks first, and nothing is written before it is passed.
    ASSERT_TRUE(Gate()->IsShown());
    EXPECT_EQ(ConsentFile(), R"({"m_firstStart":true})");
    TapOn("/Engine/Gate/Panel/Key" + std::to_string((Gate()->Code().front() + 1) % 10));
    EXPECT_FALSE(Gate()->IsShown());
    EXPECT_EQ(ConsentFile(), R"({"m_firstStart":true})");
    // Long enough for a panel that had wrongly begun to leave to be gone, as the same wait after
    // the right answer shows.
    Frames(30);
    EXPECT_TRUE(Find("/Engine/Consent")->ActiveSelf()) << "a wrong answer leaves the panel up";
    EXPECT_FALSE(Consent()->IsLocked());

    TapOn("/Engine/Consent/Panel/Accept");
    ASSERT_TRUE(Gate()->IsShown());
    EXPECT_EQ(ConsentFile(), R"({"m_firstStart":true})");
    AnswerGate(4);
    // Kept on disk before the panel has begun to fade: a kill now does not bring it back.
    EXPECT_EQ(ConsentFile(), R"({"m_firstStart":false})");
    EXPECT_TRUE(Find("/Engine/Consent")->ActiveSelf());
    Frames(30);
    EXPECT_FALSE(Find("/Engine/Consent")->ActiveSelf());
    TapOn("/Canvas/Menu/Play");
    EXPECT_EQ(World().ActiveSceneName(), "room");

    // A second launch over the same data folder plays a restart: only the file written above can
    // keep the panel away.
    Launch({}, false);
    EXPECT_FALSE(Find("/Engine/Consent")->ActiveSelf());
    EXPECT_EQ(ConsentFile(), R"({"m_firstStart":false})");
}

TEST_F(PromptsTest, WithThePanelSwitchedOffItNeverShowsAndTheFileKeepsItsFirstStart) {
    // Set before Launch(), so the edit is in place when the menu scene's text is read.
    m_editScene = [](const std::string& name, std::string text) {
        return SettingOff(name, std::move(text), "m_PPAndTosActive");
    };
    Launch({}, false);
    EXPECT_FALSE(Find("/Engine/Consent")->ActiveSelf());
    EXPECT_EQ(ConsentFile(), R"({"m_firstStart":true})");
    TapOn("/Canvas/Menu/Play");
    EXPECT_EQ(World().ActiveSceneName(), "room");
}

TEST_F(PromptsTest, ThePrivacyLinkAsksAGrownUpAndLeavesThePanelUp) {
    Launch({}, false);
    Frames(30);
    TapOn("/Engine/Consent/Panel/Privacy");
    EXPECT_TRUE(Gate()->IsShown());
    EXPECT_TRUE(Links().empty());
    AnswerGate(4);
    EXPECT_FALSE(Gate()->IsShown());
    EXPECT_EQ(Links(), std::vector<std::string>{"https://luntor.com/privacy-policy"});
    EXPECT_TRUE(Find("/Engine/Consent")->ActiveSelf());
    // The same gate guards the link and Accept, so passing it for the link must not be taken as
    // consent.
    EXPECT_EQ(ConsentFile(), R"({"m_firstStart":true})");
}

TEST_F(PromptsTest, TheGateOpensTheLinkOnlyForItsDigitsInOrderAndOnce) {
    platform::LogCapture log;
    Launch();
    TapOn("/Canvas/Menu/More");
    ASSERT_TRUE(Gate()->IsShown());
    ASSERT_EQ(Gate()->Code().size(), 4u);
    EXPECT_TRUE(Sfx()->IsSoundPlaying("grownup_en"));
    // The number in words, its digits' keys in order.
    const std::string question =
        Find("/Engine/Gate/Panel/Question")->GetComponent<platform::TextLabel>()->text;
    EXPECT_NE(question.find("Grown-ups"), std::string::npos) << question;
    // The line belongs to the opening of the link, not to the asking; it is counted again once the
    // gate is passed.
    EXPECT_EQ(CountOf(log, "ios url"), 0);

    // Three right digits and a wrong one: closed, nothing opened; so does the close button.
    AnswerGate(3);
    // The code is read while this showing is still up, since the next one draws another. For 4 0 7
    // 1 the wrong fourth key is 2.
    const int wrong = (Gate()->Code()[3] + 1) % 10;
    TapOn("/Engine/Gate/Panel/Key" + std::to_string(wrong));
    EXPECT_FALSE(Gate()->IsShown());
    TapOn("/Canvas/Menu/More");
    TapOn("/Engine/Gate/Panel/Close");
    EXPECT_FALSE(Gate()->IsShown());
    EXPECT_TRUE(Links().empty());

    TapOn("/Canvas/Menu/More");
    AnswerGate(4);
    EXPECT_EQ(Links(), std::vector<std::string>{App()->MoreGameLink()});
    EXPECT_EQ(CountOf(log, "ios url"), 1);
    // A tap on where a key was opens nothing more.
    TapOn("/Engine/Gate/Panel/Key0");
    EXPECT_EQ(Links().size(), 1u);
}

// The launcher's test hook fixes the number: every ask is those digits, passed by tapping them; unset
// again, the gate draws its own.
TEST_F(PromptsTest, FixedTestDigitsAreAskedEveryTimeAndPassTheGate) {
    // The fixed digits outlive the game under test, so they are cleared in a destructor: an ASSERT
    // that returns early would otherwise leave them for the tests that follow.
    struct Unfix {
        ~Unfix() { platform::ClearTestGateDigits(); }
    } unfix;
    std::string why;
    ASSERT_TRUE(platform::SetTestGateDigits("40710", why)) << why;
    platform::LogCapture log;
    Launch();
    // Each showing is closed unanswered, so the same digits must come back without having been
    // used up.
    for (int ask = 0; ask < 3; ++ask) {
        TapOn("/Canvas/Menu/More");
        ASSERT_TRUE(Gate()->IsShown());
        EXPECT_EQ(Gate()->Code(), (std::vector<int>{4, 0, 7, 1, 0})) << ask;
        TapOn("/Engine/Gate/Panel/Close");
    }
    const std::string question =
        Find("/Engine/Gate/Panel/Question")->GetComponent<platform::TextLabel>()->text;
    EXPECT_NE(question.find("four"), std::string::npos) << question;
    TapOn("/Canvas/Menu/More");
    // Where the keys stand this time, for a test that can only tap the screen.
    const platform::Vec2 seven = ScriptedPointer::CentreOf(*Find("/Engine/Gate/Panel/Key7"));
    // Gives, say, " 7@640,360 ". The spaces at both ends matter: without the last one, a key at
    // 640,36 would also match 640,360.
    const std::string place = " 7@" + std::to_string(static_cast<int>(seven.x)) + "," +
                              std::to_string(static_cast<int>(seven.y)) + " ";
    const std::vector<std::string> lines = log.Texts(platform::LogLevel::Info);
    ASSERT_FALSE(lines.empty());
    // Searched from the end because every ask writes such a line and only the latest tells where
    // the keys stand now. rfind from position 0 tests for a prefix.
    const auto keys = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) {
        return l.rfind("parental gate: test keys 0@", 0) == 0;
    });
    ASSERT_NE(keys, lines.rend());
    EXPECT_NE(keys->find(place), std::string::npos) << *keys << " wants" << place;
    // Key0 is tapped twice, so a key must go on answering after its first use.
    for (const char* key : {"Key4", "Key0", "Key7", "Key1", "Key0"})
        TapOn(std::string("/Engine/Gate/Panel/") + key);
    EXPECT_EQ(Links(), std::vector<std::string>{App()->MoreGameLink()});
    // A refused value keeps the digits there were.
    EXPECT_FALSE(platform::SetTestGateDigits("4x", why));
    EXPECT_EQ(platform::TestGateDigits(), (std::vector<int>{4, 0, 7, 1, 0}));
    platform::ClearTestGateDigits();
    TapOn("/Canvas/Menu/More");
    // Four digits where the fixed number had five: the length alone shows that the gate draws its
    // own again.
    EXPECT_EQ(Gate()->Code().size(), 4u);
}

TEST_F(PromptsTest, EscapeClosesTheGate) {
    Launch();
    TapOn("/Canvas/Menu/More");
    PressKey(platform::Key::Escape);
    EXPECT_FALSE(Gate()->IsShown());
    // Escape must end at the gate and not travel on to the game as a wish to quit.
    EXPECT_FALSE(platform::QuitRequested());
    EXPECT_TRUE(Links().empty());
}

TEST_F(PromptsTest, TheGatesNumberAndKeyPlacesAreDrawnAnewAtEveryShowing) {
    Launch();
    std::set<std::vector<int>> codes;
    std::set<std::pair<float, float>> placesOfKey0;
    for (int i = 0; i < 8; ++i) {
        TapOn("/Canvas/Menu/More");
        codes.insert(Gate()->Code());
        const platform::Vec2 at = Mirovan::NodeRectExtensions::Pos(Find("/Engine/Gate/Panel/Key0"));
        placesOfKey0.insert({at.x, at.y});
        // Ends the showing, so that the next tap on More reaches the menu and asks anew.
        Gate()->Cancel();
    }
    // Chance may repeat a draw, and the sets drop duplicates, so fewer than eight different values
    // are accepted.
    EXPECT_GE(codes.size(), 6u);
    EXPECT_GE(placesOfKey0.size(), 3u);
}

TEST_F(PromptsTest, OverManyAsksEveryDigitIsAskedAndTheGateIsDrawnInFrontOfEverything) {
    Launch();
    std::set<int> digits;
    // A hundred asks give about four hundred digits; with even odds, the chance that a given digit
    // never comes up is 0.9 to the power of 400, practically nil.
    for (int i = 0; i < 100; ++i) {
        Mirovan::Core::MrvEngine::OpenURLiOS("https://example.org/out");
        for (int digit : Gate()->Code()) digits.insert(digit);
        Gate()->Cancel();
    }
    EXPECT_EQ(digits, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // Another panel brought forward, and a root kept across scenes after the engine's (a notice, say):
    // the asked gate still comes in front of both, and the last thing drawn is one of its own.
    Find("/Engine/RateGame")->SetAsLastSibling();
    auto notice = std::make_unique<platform::SceneNode>("Notice");
    notice->AddComponent<platform::ImageView>();
    World().KeepAcrossLoads(World().AddRoot(std::move(notice)));
    // Makes sure the notice really is last before the ask, so that the order found afterwards is
    // the gate's own doing.
    ASSERT_EQ(World().AllRoots().back()->Name(), "Notice");
    Mirovan::Core::MrvEngine::OpenURLiOS("https://example.org/out");
    platform::SceneNode* gate = Find("/Engine/Gate");
    // Being in front takes two steps: the gate's root must be last among the roots, and the gate
    // last among its siblings. Either one alone would leave something drawn over it.
    EXPECT_EQ(World().AllRoots().back(), gate->Root());
    EXPECT_EQ(gate->Parent()->Children().back().get(), gate);
    // Hit tests go in reverse draw order: every key answers to a finger on it.
    for (int digit = 0; digit < 10; ++digit) {
        platform::SceneNode* key = Find("/Engine/Gate/Panel/Key" + std::to_string(digit));
        // Wants the key node itself, so nothing lying over a key, its own label included, may take
        // the finger.
        EXPECT_EQ(m_backend->Pointers().HitTest(ScriptedPointer::CentreOf(*key)), key) << digit;
    }
}

TEST_F(PromptsTest, TheGateIsPassedInTheLanguagesReadingOrderAndRefusedInTheOther) {
    // With the shaper and without one (a build whose shaper only joins letters stands between the two):
    // the words' order must not hang on what the shaper does with a whole line.
    const std::vector<std::pair<platform::ITextShaper*, std::string>> cases = {
        {&m_shaper, "ar"}, {nullptr, "ar"}, {&m_shaper, "en"}, {&m_shaper, "jp"}};
    for (const auto& shapedIn : cases) {
        // Plain names, not a structured binding: the lambdas below capture them.
        platform::ITextShaper* const shaper = shapedIn.first;
        const std::string lang = shapedIn.second;
        SCOPED_TRACE(lang + (shaper ? " shaped" : " unshaped"));
        // Has to be set before Launch(), which starts the game with it; hence a fresh launch for
        // every case.
        m_textShaper = shaper;
        Launch();
        Picker()->SetLanguage(lang);
        const bool rightToLeft = lang == "ar";
        // The words of the second line as they stand from left to right, each taken back to its digit.
        const auto wordsLeftToRight = [&] {
            const std::string text =
                Find("/Engine/Gate/Panel/Question")->GetComponent<platform::TextLabel>()->text;
            // The words stand after the line break. With no break, npos + 1 wraps to 0 and the
            // whole text is searched, which then fails on unknown words.
            std::string line = text.substr(text.find('\n') + 1);
            std::vector<int> digits;
            const std::string dot = " \xC2\xB7 ";
            // Cuts the line at each dot. In "four · two", 11 bytes long, the first word ends at 4
            // and the next starts at 8; there find gives npos, min makes it 11, and the step to 15
            // ends the loop.
            for (size_t at = 0; at <= line.size();) {
                const size_t end = std::min(line.find(dot, at), line.size());
                const std::string word = line.substr(at, end - at);
                int found = -1;
                for (int d = 0; d < 10; ++d) {
                    const std::string written = Picker()->GetLocalizedText("gate_digit_" + std::to_string(d));
                    // With a shaper the Arabic label holds shaped words, so the plain word is
                    // shaped by itself before the comparison. Comparing word by word keeps the
                    // check free of how a whole line is ordered.
                    if ((rightToLeft && shaper ? shaper->Shape(written) : written) == word) found = d;
                }
                EXPECT_NE(found, -1) << word;
                digits.push_back(found);
                at = end + dot.size();
            }
            return digits;
        };
        // A number that reads differently both ways round.
        const auto ask = [&] {
            // Draws again until the ends differ: 4 0 7 4 backwards still begins with the right
            // digit, while 4 0 7 2 backwards begins with 2 and is refused at once. Cancel also
            // runs on the first round, with no gate up.
            do {
                Gate()->Cancel();
                TapOn("/Canvas/Menu/More");
            } while (Gate()->Code().front() == Gate()->Code().back());
        };
        const auto tap = [&](const std::vector<int>& digits) {
            // Stops as soon as the gate closes; later taps would land on whatever lies beneath it.
            for (size_t i = 0; i < digits.size() && Gate()->IsShown(); ++i)
                TapOn("/Engine/Gate/Panel/Key" + std::to_string(digits[i]));
        };
        const size_t opened = Links().size();
        ask();
        std::vector<int> reading = wordsLeftToRight();
        // The words were gathered from left to right on the screen, and Arabic is read from the
        // right, so its list is turned round to get the reading order.
        if (rightToLeft) std::reverse(reading.begin(), reading.end());
        EXPECT_EQ(reading, Gate()->Code());
        tap(reading);
        EXPECT_EQ(Links().size(), opened + 1) << "read in the language's order, the gate is passed";
        ask();
        std::vector<int> against = wordsLeftToRight();
        // The opposite choice to the one above: now the languages read from the left are reversed,
        // and Arabic is tapped as it stands on the screen.
        if (!rightToLeft) std::reverse(against.begin(), against.end());
        tap(against);
        EXPECT_FALSE(Gate()->IsShown());
        EXPECT_EQ(Links().size(), opened + 1) << "read the other way round, it is refused";
    }
}

TEST_F(PromptsTest, TenThousandRandomTapsNeverPassTheGate) {
    Launch();
    // A fixed seed, so the sequence of tap points does not depend on the run.
    std::mt19937 random(20);
    std::uniform_real_distribution<float> x(0.f, 1280.f), y(0.f, 720.f);
    int showings = 0;
    for (int tap = 0; tap < 10000; ++tap) {
        // A wrong key closes the gate, so it is asked again before the next tap and no tap is
        // spent on the bare menu.
        if (!Gate()->IsShown()) {
            Mirovan::Core::MrvEngine::OpenURLiOS("https://example.org/out");
            ++showings;
        }
        TapAt({x(random), y(random)});
    }
    // Proves that the taps really hit keys: a gate that ignored them would stay up for one showing
    // and pass the check on links for nothing. front() below is evaluated only on failure, when
    // there is a link to name.
    EXPECT_GT(showings, 1000);
    EXPECT_TRUE(Links().empty()) << Links().front();
}

TEST_F(PromptsTest, WithTheGateSwitchedOffLinksOpenAtOnce) {
    m_editScene = [](const std::string& name, std::string text) {
        return SettingOff(name, std::move(text), "m_parentalGate");
    };
    Launch();
    TapOn("/Canvas/Menu/More");
    EXPECT_FALSE(Gate()->IsShown());
    EXPECT_EQ(Links(), std::vector<std::string>{App()->MoreGameLink()});
}

TEST_F(PromptsTest, AMissingRateFileIsCreatedEmptyAndLogged) {
    // Created before Launch(), because the line it waits for is written while the game starts.
    platform::LogCapture log;
    Launch();
    EXPECT_EQ(CountOf(log, "rate data doesnt exist, create new"), 1);
    EXPECT_EQ(testing_support::ReadWholeFile(m_data / "ratedata.txt"),
              R"({"m_stopRateGame":false,"m_counter":0})");
}

TEST_F(PromptsTest, TheThresholdCountsAndARequestWithoutTheCheckOpensAtAnyCount) {
    Launch();
    Rate()->m_showCounter = 5;
    const int start = RateData()->RateGameCount();
    // Starts from the count the launch left and stops at four, one short of the threshold: from 1
    // it adds three. Show(true) must then refuse, and the fifth count lets it open.
    for (int i = start; i < 4; ++i) Rate()->AddCount();
    Rate()->Show(true);
    EXPECT_FALSE(Rate()->IsShown());
    Rate()->AddCount();
    EXPECT_TRUE(Rate()->IsExceedCounter());
    Rate()->Show(true);
    EXPECT_TRUE(Rate()->IsShown());
    // Opening the prompt sets the count back to zero, so the next one has to be earned again.
    EXPECT_EQ(RateData()->RateGameCount(), 0);
    Frames(20);
    TapOn("/Engine/RateGame/View/Panel/Close");
    Frames(20);
    EXPECT_FALSE(Rate()->IsShown());
    EXPECT_FALSE(Rate()->IsStopShowRate());
    Rate()->Show(false);
    EXPECT_TRUE(Rate()->IsShown()) << "closed is not answered: a later request opens it";
}

TEST_F(PromptsTest, SceneChangesCountAndTheChangeAfterTheThresholdOpensThePrompt) {
    Launch();
    Rate()->m_showCounter = 2;
    // Drops whatever the launch itself has counted, so the numbers below are exact.
    RateData()->SetRateGameCount(0);
    TapOn("/Canvas/Menu/Play");
    EXPECT_EQ(RateData()->RateGameCount(), 1);
    PressKey(platform::Key::Escape);
    EXPECT_EQ(RateData()->RateGameCount(), 2);
    EXPECT_FALSE(Rate()->IsShown());
    // The count reached the threshold of 2 on the way back to the menu without opening anything;
    // this next change finds it reached, opens the prompt and resets the count to 0.
    TapOn("/Canvas/Menu/Play");
    EXPECT_TRUE(Rate()->IsShown());
    EXPECT_EQ(RateData()->RateGameCount(), 0);
}

TEST_F(PromptsTest, NoAndOkAnswerForGoodAndOkOpensTheStoreBehindTheGate) {
    struct Case {
        std::string button;
        bool opensStore;
    };
    for (const Case& c : {Case{"No", false}, Case{"Ok", true}}) {
        SCOPED_TRACE(c.button);
        // The answer is kept in ratedata.txt, so without an empty folder the No of the first round
        // would keep the prompt shut in the second.
        fs::remove_all(m_data);
        fs::create_directories(m_data);
        Launch();
        Rate()->Show(false);
        Frames(20);
        TapOn("/Engine/RateGame/View/Panel/" + c.button);
        Frames(20);
        EXPECT_FALSE(Rate()->IsShown());
        EXPECT_TRUE(Rate()->IsStopShowRate());
        // Read while the gate may still be up: Ok counts as an answer even before the store link
        // is let through.
        EXPECT_EQ(testing_support::ReadWholeFile(m_data / "ratedata.txt"),
                  R"({"m_stopRateGame":true,"m_counter":0})");
        EXPECT_EQ(Gate()->IsShown(), c.opensStore);
        if (c.opensStore) AnswerGate(4);
        EXPECT_EQ(Links(),
                  c.opensStore ? std::vector<std::string>{Rate()->Url()} : std::vector<std::string>{});
        // Answered: moments still count and reach the threshold, but the prompt stays shut.
        for (int i = 0; i < Rate()->m_showCounter; ++i) Rate()->AddCount();
        EXPECT_TRUE(Rate()->IsExceedCounter());
        // Show(false) skips the count and opens an unanswered prompt at any time, so staying shut
        // here can only come from the answer.
        Rate()->Show(false);
        EXPECT_FALSE(Rate()->IsShown());
    }
}
