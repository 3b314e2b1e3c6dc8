// Every text of every scene of the build fits its box in every language: each scene is entered from the
// menu, each of the twelve languages is applied (the scene's labels, the panels kept across scenes and
// the texts made while playing: the gate's question with each digit's word, the language names), and every
// label's text, laid out by the fonts the game draws with at its size and wrapped at its width, must lie
// inside its node's rectangle. A failure names the scene, the node and the language.
#include <memory>
#include <sstream>

#include "app/lntr_kvo_parental_gate.h"
#include "app/shipped_game.h"
#include "mirovan/locale/locale_constant.h"
#include "mirovan/locale/locale_fill.h"
#include "mirovan/locale/localization_manager.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/renderer.h"

using Luntor::Kivo::LntrKvoParentalGate;
using Mirovan::Locale::LocaleCode;
using Mirovan::Locale::LocaleConstant;

namespace {

class LabelFitTest : public testing_support::ShippedGameTest {
protected:
    // A text laid out at its label's size and wrapped at its node's width, against the node's rectangle.
    // Empty when it fits; else what is wrong.
    std::string Misfit(const platform::TextLabel& label, const std::string& text) {
        const platform::Vec2 box = label.Node()->Rect().Size();
        // At the design size and at the screen sizes the game is shown on (a 1280 x 720 window, a small
        // phone's 960 x 540): the fonts' hinting makes a small text a little wider than a scaled large one.
        for (const float scale : {1.f, 2.f / 3.f, 0.5f}) {
            const int pixels = static_cast<int>(std::lround(label.fontSize * scale));
            const int wrap = static_cast<int>(std::lround(box.x * scale));
            const auto [w, h] = m_offscreen->Get().Fonts().MeasureText(text, label.font, pixels, wrap);
            std::ostringstream out;
            // A glyph drawn past its face's line is cut off where the line's picture ends.
            const std::vector<char32_t> cut = m_offscreen->Get().Fonts().CutGlyphs(text, label.font, pixels);
            if (!cut.empty()) {
                out << "\"" << text << "\" has " << cut.size() << " glyphs drawn cut off at " << pixels
                    << " pixels, the first U+" << std::hex << static_cast<uint32_t>(cut.front());
                return out.str();
            }
            // A pixel of rounding between the layout's whole pixels and the box's design units.
            if (w <= box.x * scale + 1.f && h <= box.y * scale + 1.f) continue;
            out << "\"" << text << "\" lays out " << w << " x " << h << " pixels at a scale of " << scale
                << " in a box of " << box.x << " x " << box.y;
            return out.str();
        }
        return {};
    }

    // Every label below the root that shows a text (inactive ones too).
    void CheckLabels(const platform::SceneNode& root, const std::string& where) {
        for (platform::TextLabel* label : root.GetComponentsInChildren<platform::TextLabel>()) {
            if (label->text.empty()) continue;
            const std::string misfit = Misfit(*label, label->text);
            if (!misfit.empty()) ADD_FAILURE() << where << ", " << label->Node()->Path() << ": " << misfit;
        }
    }

    // The gate's question for a number of four times one digit: the longest question of each digit's word.
    void CheckGateQuestions(const std::string& where) {
        auto* gate = Engine()->GetSystem<LntrKvoParentalGate>();
        platform::TextLabel* question = gate ? gate->m_question.Get() : nullptr;
        if (!question) return;
        for (int digit = 0; digit < 10; ++digit) {
            const std::string misfit = Misfit(*question, gate->Question({digit, digit, digit, digit}));
            if (!misfit.empty())
                ADD_FAILURE() << where << ", the gate's question of four " << digit << "s: " << misfit;
        }
    }

    std::unique_ptr<platform::sdl::OffscreenRenderer> m_offscreen =
        std::make_unique<platform::sdl::OffscreenRenderer>(64, 64, m_content);
};

}  // namespace

TEST_F(LabelFitTest, EveryTextOfEverySceneFitsItsBoxInEveryLanguage) {
    ASSERT_TRUE(m_offscreen->Ok());
    // Every scene as the player meets it: entered from the menu, with the menu's systems and panels.
    Launch();
    auto* locale = Engine()->GetSystem<Mirovan::Locale::LocalizationManager>();
    ASSERT_NE(locale, nullptr);
    for (const std::string& scene : World().BuildList()) {
        ASSERT_TRUE(World().LoadSceneNow(scene)) << scene;
        Frames(2);
        for (int i = 0; i < Mirovan::Locale::kLocaleCount; ++i) {
            const std::string lang = LocaleConstant::CodeName(static_cast<LocaleCode>(i));
            locale->SetLang(lang);
            for (const auto& root : World().PersistentRoots())
                Mirovan::Locale::FillLocaleTexts(*root, *locale);
            const std::string where = "scene " + scene + ", language " + lang;
            for (platform::SceneNode* root : World().AllRoots()) CheckLabels(*root, where);
            CheckGateQuestions(where);
        }
    }
}
