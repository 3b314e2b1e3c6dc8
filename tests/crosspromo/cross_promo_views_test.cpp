// The banner and the popup on their own: where the strip hides and slides to, how icons spread along
// it, a delayed show cancelled by a hide, and the popup's entries in turn.
#include <gtest/gtest.h>

#include "crosspromo/feed/cross_promo_persister.h"
#include "crosspromo/view/cross_promo_banner.h"
#include "crosspromo/view/cross_promo_popup.h"
#include "platform/services/image_service.h"
#include "platform/services/services.h"
#include "support/game_components.h"
#include "support/test_scene.h"

using CrossPromo::CrossPromoBanner;
using CrossPromo::CrossPromoPersister;
using CrossPromo::CrossPromoPopup;

namespace {

// Drives the banner and the popup by hand on a small scene, with no feed download and no real
// clock. SetUp builds a canvas with a persister, a 1000 by 100 strip of four icon slots and a
// popup; Store then puts entries straight into the persister and their pictures into the data
// folder. The tests store first, call InitView on the view, ask for a Show, and feed time in
// through UpdateView. A view moves on by the seconds passed to it, so the frame counts in the
// loops are the timing under test.
class CrossPromoViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene text names its components by type, so the types are registered before the text
        // is loaded.
        testing_support::RegisterGameComponents();
        std::string icons;
        // Makes Icon0 to Icon3 as a JSON list, with a comma before each but the first. The names
        // must match the banner's m_icons list below.
        for (int i = 0; i < 4; ++i)
            icons += std::string(i ? "," : "") + R"({"name": "Icon)" + std::to_string(i) +
                     R"(", "rect": {"size": [100, 100]}, "components": [{"type": "ImageView"},
                        {"type": "BannerIcon", "m_image": ".", "m_placeHolder": "."}]})";
        m_scene.LoadText(
            R"({"nodes": [{"name": "Canvas", "components": [{"type": "ScreenScaler"}], "children": [
            {"name": "Data", "components": [{"type": "CrossPromoPersister"}]},
            {"name": "Banner", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "size": [1000, 100]},
             "components": [{"type": "CrossPromoBanner", "m_position": "bottom",
                             "m_icons": ["Icon0", "Icon1", "Icon2", "Icon3"]}],
             "children": [)" +
            icons + R"(]},
            {"name": "Popup", "rect": {"size": [600, 600]},
             "components": [{"type": "FadeGroup"}, {"type": "CrossPromoPopup", "m_icon": "Icon", "m_closeButton": "Close"}],
             "children": [{"name": "Icon", "rect": {"size": [400, 300]},
                           "components": [{"type": "ImageView"}, {"type": "PopupIcon", "m_image": "."}]},
                          {"name": "Close", "rect": {"size": [80, 80]}, "components": [{"type": "ImageView"}]}]}]}]})");
        // These pointers refer to components of m_scene and are good for as long as the loaded
        // scene is.
        m_persister = m_scene.Find("/Canvas/Data")->GetComponent<CrossPromoPersister>();
        m_banner = m_scene.Find("/Canvas/Banner")->GetComponent<CrossPromoBanner>();
        m_popup = m_scene.Find("/Canvas/Popup")->GetComponent<CrossPromoPopup>();
    }
    // Stores entries whose pictures are cached (all but those named "missing").
    void Store(std::vector<std::string> banners, std::vector<std::string> popups) {
        platform::IDataFolder& data = *platform::Services::Get().dataFolder;
        data.CreateFolder("crosspromo");
        // A 4 by 4 picture at four bytes a pixel makes 64 bytes, with rows 16 bytes apart; the
        // tests look at whether a picture exists, not at what it shows.
        std::vector<uint8_t> px(4 * 4 * 4, 200);
        const auto png = platform::EncodePng(px.data(), 4, 4, 16);
        auto icons = [&](const std::vector<std::string>& names) {
            std::vector<CrossPromo::IconData> out;
            for (const std::string& n : names) {
                // The entry is still added below when its file is not written, which gives an
                // entry with no picture behind it.
                if (n != "missing.png")
                    data.WriteText("crosspromo/" + n, std::string(png.begin(), png.end()));
                out.push_back({"https://h/" + n, "https://store/" + n});
            }
            return out;
        };
        // Replaces both lists at once, so an empty argument clears that list. Files written by an
        // earlier call stay in the folder.
        m_persister->m_storedData = {icons(banners), icons(popups)};
    }
    // Slots run from 0 to 3, as made in SetUp.
    platform::SceneNode* Icon(int i) { return m_scene.Find("/Canvas/Banner/Icon" + std::to_string(i)); }

    testing_support::TestScene m_scene;
    CrossPromoPersister* m_persister = nullptr;
    CrossPromoBanner* m_banner = nullptr;
    CrossPromoPopup* m_popup = nullptr;
};

}  // namespace

TEST_F(CrossPromoViewsTest, ABottomStripHidesBelowItsEdgeAndSlidesInTwoSecondsAfterShow) {
    Store({"a.png"}, {});
    m_banner->InitView(m_persister, false);
    platform::NodeRect& rect = m_scene.Find("/Canvas/Banner")->Rect();
    // The strip rests at zero and is 100 high, so hiding moves it down by its full height.
    EXPECT_EQ(rect.AnchoredPosition(), (platform::Vec2{0.f, -100.f}));
    EXPECT_EQ(rect.Size().y, 100.f);
    m_banner->Show(2);
    // 119 frames of 1/60 s come to about 1.983 s, just short of the delay; the 1/30 s step that
    // follows brings the total to about 2.017 s.
    for (int i = 0; i < 119; ++i) m_banner->UpdateView(1.f / 60.f);
    EXPECT_FALSE(m_banner->IsVisible());
    m_banner->UpdateView(1.f / 30.f);
    EXPECT_TRUE(m_banner->IsVisible());
    // The slide is caught half-way: still between the two positions after 0.15 s, and at rest once
    // another 0.16 s has passed.
    m_banner->UpdateView(0.15f);
    EXPECT_GT(rect.AnchoredPosition().y, -100.f);
    EXPECT_LT(rect.AnchoredPosition().y, 0.f);
    m_banner->UpdateView(0.16f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 0.f, 1e-4f);
}

TEST_F(CrossPromoViewsTest, IconsSpreadEvenlyOverTheUsedSlotsAndUnusedOnesStayHidden) {
    Store({"a.png", "b.png", "c.png"}, {});
    m_banner->InitView(m_persister, false);
    // Three icons 100 wide leave 700 of the strip's 1000, shared as four gaps of 175. The first
    // centre is then at -500 + 175 + 50 = -275, and the next ones follow 275 apart.
    const float expected[] = {-275.f, 0.f, 275.f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Icon(i)->ActiveSelf()) << i;
        EXPECT_FLOAT_EQ(Icon(i)->Rect().AnchoredPosition().x, expected[i]) << i;
        EXPECT_FLOAT_EQ(Icon(i)->Rect().AnchoredPosition().y, 0.f) << i;
    }
    // Three entries for four slots: the last slot has nothing to show.
    EXPECT_FALSE(Icon(3)->ActiveSelf());
    // An entry without a cached picture leaves its icon hidden; its place is kept.
    Store({"a.png", "missing.png"}, {});
    // The new lists reach the icons through this call, without a second InitView.
    m_banner->RefreshIcons();
    EXPECT_TRUE(Icon(0)->ActiveSelf());
    EXPECT_FALSE(Icon(1)->ActiveSelf());
}

TEST_F(CrossPromoViewsTest, AHideBeforeTheDelayedShowMeansTheBannerNeverShows) {
    Store({"a.png"}, {});
    m_banner->InitView(m_persister, false);
    m_banner->Show(2);
    m_banner->UpdateView(1.f);
    m_banner->Hide();
    // Runs on to six seconds after the ask, well past the two-second delay, so a show that was
    // still pending would have come up.
    for (int i = 0; i < 5; ++i) m_banner->UpdateView(1.f);
    EXPECT_FALSE(m_banner->IsVisible());
}

TEST_F(CrossPromoViewsTest, ThePopupShowsItsEntriesInTurnAndAMissingPictureStillCloses) {
    Store({}, {"a.png", "missing.png", "c.png"});
    // The close button's place, checked below, comes from the sizes: half the icon's width, the
    // gap and half the button give 200 + 10 + 40 = 250 across, and 150 - 40 = 110 up.
    m_popup->InitView(m_persister, false);
    platform::SceneNode* icon = m_scene.Find("/Canvas/Popup/Icon");
    // The close button stands beside the icon's upper-right corner, 10 away, its top level with the icon's.
    EXPECT_EQ(m_scene.Find("/Canvas/Popup/Close")->Rect().AnchoredPosition(), (platform::Vec2{250.f, 110.f}));
    std::vector<int> shown;
    // One round more than there are entries, so that the index has to wrap from 2 back to 0.
    for (int round = 0; round < 4; ++round) {
        m_popup->Show(0);
        // 15 frames make a quarter of a second, by which time the fade must have reached full
        // alpha.
        for (int i = 0; i < 15; ++i) m_popup->UpdateView(1.f / 60.f);
        EXPECT_TRUE(m_popup->IsVisible());
        EXPECT_FLOAT_EQ(m_scene.Find("/Canvas/Popup")->GetComponent<platform::FadeGroup>()->alpha, 1.f);
        shown.push_back(m_popup->IndexPopup());
        // Entry 1 is the one without a picture: the icon node is off, yet the popup itself is up
        // and takes its turn.
        EXPECT_EQ(icon->ActiveSelf(), m_popup->IndexPopup() != 1) << round;
        // Visibility is checked right after the close, with no UpdateView in between.
        m_popup->OnClose();
        EXPECT_FALSE(m_popup->IsVisible());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(CrossPromoViewsTest, EachStripHidesOutwardsPastItsOwnEdgeAndSlidesBackToWhereItStood) {
    struct Case {
        CrossPromoBanner::Position position;
        platform::Vec2 hidden;
    };
    // The distance is 100 in all four cases; the side chooses the axis and the sign. Left and
    // right also move by 100, not by the 1000 of the authored width.
    const Case cases[] = {{CrossPromoBanner::Position::top, {0.f, 100.f}},
                          {CrossPromoBanner::Position::bottom, {0.f, -100.f}},
                          {CrossPromoBanner::Position::left, {-100.f, 0.f}},
                          {CrossPromoBanner::Position::right, {100.f, 0.f}}};
    Store({"a.png"}, {});
    platform::NodeRect& rect = m_scene.Find("/Canvas/Banner")->Rect();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        // The check at the end of a round allows 1e-4 of error, while the hidden position is
        // compared exactly, so the next round starts from a clean zero.
        rect.SetAnchoredPosition({0.f, 0.f});
        // Set before InitView, which moves the strip to the hidden place for its side.
        m_banner->m_position = c.position;
        m_banner->InitView(m_persister, false);
        EXPECT_EQ(rect.AnchoredPosition(), c.hidden);
        m_banner->Show(0);
        // Half a second of frames, more than the slide needs.
        for (int i = 0; i < 30; ++i) m_banner->UpdateView(1.f / 60.f);
        EXPECT_NEAR(rect.AnchoredPosition().x, 0.f, 1e-4f);
        EXPECT_NEAR(rect.AnchoredPosition().y, 0.f, 1e-4f);
    }
}

TEST_F(CrossPromoViewsTest, ASecondDelayedShowKeepsTheFirstOnesTimeAndAShownPopupIgnoresShows) {
    Store({"a.png"}, {"a.png"});
    m_banner->InitView(m_persister, false);
    m_popup->InitView(m_persister, false);
    m_banner->Show(2);
    m_popup->Show(2);
    m_banner->UpdateView(1.f);
    m_popup->UpdateView(1.f);
    // Asked again half-way: both still come two seconds after the first ask, not after this one.
    m_banner->Show(2);
    m_popup->Show(2);
    // This makes 2.05 s since the first ask but 1.05 s since the second; had the second ask
    // restarted the delay, neither view would be visible yet.
    m_banner->UpdateView(1.05f);
    m_popup->UpdateView(1.05f);
    EXPECT_TRUE(m_banner->IsVisible());
    EXPECT_TRUE(m_popup->IsVisible());
    // While the popup is up, another delayed show waits for nothing.
    m_popup->Show(2);
    EXPECT_FALSE(m_popup->IsShowPending());
}
