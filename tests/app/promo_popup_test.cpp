// The menu's popup of the maker's other games never holds a child: every way out a child tries closes it,
// and the menu answers again at once. Played on the shipped menu.
#include "app/lntr_kvo_parental_gate.h"
#include "app/shipped_game.h"
#include "crosspromo/cross_promo_manager.h"

using platform::headless::ScriptedPointer;

namespace {

// Adds to the shipped-game fixture a way to open the popup and a check that the menu takes taps
// again. Call Launch() first: both helpers work on the running engine.
class PromoPopupTest : public testing_support::ShippedGameTest {
protected:
    // Opens the popup with a picture and a link, as a downloaded feed would.
    CrossPromo::CrossPromoPopup* OpenPopup() {
        auto* promo = Engine()->GetSystem<CrossPromo::CrossPromoManager>();
        // EXPECT does not end the function, so a missing manager or popup comes back as null, and
        // each caller has to ASSERT on the result.
        EXPECT_NE(promo, nullptr);
        CrossPromo::CrossPromoPopup* popup = promo ? promo->m_popup.Get() : nullptr;
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        CrossPromo::PopupIcon* icon = popup->m_icon.Get();
        icon->SetSpriteAndUrl("btn_more", "https://example.com/other-game");
        icon->Show();
        popup->Show();
        Frames(20);
        EXPECT_TRUE(popup->IsVisible());
        return popup;
    }
    platform::SceneNode* PopupNode(const std::string& child) {
        return Find("/Engine/CrossPromo/Popup/" + child);
    }
    // The menu answers: a tap on the sound button reaches it (and the second puts it back).
    void ExpectMenuAnswers() {
        // Needs the marker hidden on entry and leaves it hidden, so a test can call this round
        // after round.
        TapOn("/Canvas/Menu/Sound");
        EXPECT_TRUE(MarkerShows());
        TapOn("/Canvas/Menu/Sound");
        EXPECT_FALSE(MarkerShows());
    }
};

}  // namespace

TEST_F(PromoPopupTest, ATapBesideThePictureEscapeAndTheCloseButtonEachCloseItAndMoveOn) {
    Launch();
    struct Way {
        const char* name;
        std::function<void()> close;
    };
    // The lambdas run only inside the loop below, after OpenPopup(), so the centres they tap are
    // measured on the open popup.
    const Way ways[] = {
        {"a tap on the shade",
         [&] {
             m_finger->Tap(1, {40.f, 40.f});
         }},
        {"a tap on the panel's margin",
         [&] {
             const platform::Vec2 c = ScriptedPointer::CentreOf(*PopupNode("Panel"));
             const float half = PopupNode("Panel")->Rect().Size().x / 2.f;
             // Centre minus half the width is the panel's left edge, and 6 more is just inside it:
             // a panel 400 wide centred at x 640 is tapped at 446.
             m_finger->Tap(1, {c.x - half + 6.f, c.y});
         }},
        {"Escape", [&] { m_backend->PressKey(platform::Key::Escape); }},
        {"the close button", [&] { m_finger->Tap(1, ScriptedPointer::CentreOf(*PopupNode("Panel/Close"))); }},
    };
    // All the ways share one launch, so each round also shows that the popup opens again after the
    // previous way closed it.
    for (const Way& way : ways) {
        CrossPromo::CrossPromoPopup* popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        way.close();
        Frames(2);
        EXPECT_FALSE(popup->IsVisible()) << way.name;
        // Nothing else happened: the game goes on in the menu, no link was asked for.
        EXPECT_EQ(World().ActiveSceneName(), "menu") << way.name;
        EXPECT_FALSE(platform::QuitRequested()) << way.name;
        EXPECT_FALSE(Engine()->GetSystem<Luntor::Kivo::LntrKvoParentalGate>()->IsShown()) << way.name;
        ExpectMenuAnswers();
    }
}

TEST_F(PromoPopupTest, TheCloseButtonIsAsLargeAsTheMenusRoundButtonsAndClearOfThePicture) {
    Launch();
    ASSERT_NE(OpenPopup(), nullptr);
    const platform::SceneNode* close = PopupNode("Panel/Close");
    const platform::SceneNode* icon = PopupNode("Panel/Icon");
    const platform::SceneNode* round = Find("/Canvas/Menu/Sound");
    const auto box = [](const platform::SceneNode* n) {
        const auto corners = n->Rect().WorldCorners();
        return std::pair{corners[0], corners[2]};
    };
    const auto [closeMin, closeMax] = box(close);
    const auto [iconMin, iconMax] = box(icon);
    const auto [roundMin, roundMax] = box(round);
    EXPECT_GE(closeMax.x - closeMin.x, roundMax.x - roundMin.x - 0.5f);
    EXPECT_GE(closeMax.y - closeMin.y, roundMax.y - roundMin.y - 0.5f);
    // Two boxes are apart when, on at least one axis, one ends where the other begins or earlier.
    // Touching edges count as apart: a button starting at x 300 clears a picture ending at 300.
    const bool apart = closeMin.x >= iconMax.x || closeMax.x <= iconMin.x || closeMin.y >= iconMax.y ||
                       closeMax.y <= iconMin.y;
    EXPECT_TRUE(apart) << "close " << closeMin.x << "," << closeMin.y << " .. " << closeMax.x << ","
                       << closeMax.y;
    // It stays on the screen.
    EXPECT_LE(closeMax.x, static_cast<float>(World().ScreenWidth()));
    EXPECT_LE(closeMax.y, static_cast<float>(World().ScreenHeight()));
}

TEST_F(PromoPopupTest, AWrongAnswerAtTheGateClosesTheGateAndThePopupTogether) {
    Launch();
    CrossPromo::CrossPromoPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    m_finger->Tap(1, ScriptedPointer::CentreOf(*PopupNode("Panel/Icon")));
    Frames(2);
    auto* gate = Engine()->GetSystem<Luntor::Kivo::LntrKvoParentalGate>();
    ASSERT_TRUE(gate->IsShown());
    // One more than the first digit, wrapped at ten: a 3 gives 4 and a 9 gives 0, so it is a key
    // that exists and is wrong. This single tap must be enough to close the gate.
    const int wrong = (gate->Code().front() + 1) % 10;
    TapOn("/Engine/Gate/Panel/Key" + std::to_string(wrong));
    EXPECT_FALSE(gate->IsShown());
    EXPECT_FALSE(popup->IsVisible());
    // The popup's link was waiting behind the gate, and a refusal must drop it, not open it.
    EXPECT_TRUE(m_backend->OpenedLinks().empty());
    ExpectMenuAnswers();
}
