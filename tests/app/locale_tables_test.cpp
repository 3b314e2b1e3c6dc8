// The shipped language tables against the shipped scenes and fonts: every text id a scene of the build
// list names (scenes added later are checked as soon as they are listed) is in every table, and every text of
// every table (and every language's own name) draws with the font chain, Arabic shaped as the game shows it,
// without a character that no font has.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/component_catalog.h"
#include "app/lntr_kvo_parental_gate.h"
#include "mirovan/locale/locale_constant.h"
#include "mirovan/locale/locale_text.h"
#include "mirovan/serialization/cjson.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_folder.h"
#include "platform/content/scene_loader.h"
#include "platform/scene/display.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/fribidi_shaper.h"
#include "platform/sdl/renderer.h"
#include "platform/services/bounded_file.h"
#include "platform/services/log.h"

namespace fs = std::filesystem;
using Mirovan::Locale::LocaleCode;
using Mirovan::Locale::LocaleConstant;

namespace {

const std::string kContent = platform::ContentFolder::Locate("");

Mirovan::Serialization::CJson::Map Table(LocaleCode code) {
    const std::string path = kContent + "/locale/locale_" + LocaleConstant::CodeName(code) + ".json";
    std::string error;
    const auto text = platform::ReadBoundedFile(path, size_t{1} << 20, error);
    EXPECT_TRUE(text) << path << ": " << error;
    Mirovan::Serialization::CJson reader;
    auto map = reader.Deserialize(text ? *text : std::string(), path);
    EXPECT_EQ(reader.Error(), "") << path;
    return map;
}

std::vector<LocaleCode> AllCodes() {
    std::vector<LocaleCode> codes;
    for (int i = 0; i < Mirovan::Locale::kLocaleCount; ++i) codes.push_back(static_cast<LocaleCode>(i));
    return codes;
}

// Every text id the node and its subtree name: localized labels, and the parental gate's question and
// digit words. Node templates (the engine's system templates, say) are walked too, since their labels
// show once the template is copied.
void CollectIds(const platform::SceneNode& node, std::set<std::string>& ids) {
    for (const auto& component : node.Components()) {
        if (const auto* text = dynamic_cast<const Mirovan::Locale::LocaleText*>(component.get()))
            ids.insert(text->m_textId);
        if (const auto* gate = dynamic_cast<const Luntor::Kivo::LntrKvoParentalGate*>(component.get())) {
            ids.insert(gate->m_questionId);
            for (int digit = 0; digit < 10; ++digit) ids.insert(gate->m_digitPrefix + std::to_string(digit));
        }
        const auto* entry = platform::ComponentRegistry::Global().FindFor(*component);
        if (entry && entry->templates)
            entry->templates(*component, [&ids](const std::string&, const platform::SceneNode& root) {
                CollectIds(root, ids);
            });
    }
    for (const auto& child : node.Children()) CollectIds(*child, ids);
}

}  // namespace

TEST(LocaleTables, EverySceneTextIdIsInEveryTableAndNoTextIsEmpty) {
    Luntor::Kivo::RegisterAllComponents();
    platform::LogCapture quiet;
    std::set<std::string> ids;
    for (const std::string& scene : platform::ReadBuildList(kContent + "/scenes/build.json")) {
        platform::SceneLoadResult loaded =
            platform::SceneLoader().LoadFile(kContent + "/scenes/" + scene + ".json");
        for (const auto& root : loaded.roots) CollectIds(*root, ids);
    }
    // Labels of the menu, of a system template (the consent panel), of the parents' panel, and the gate's.
    for (const char* id : {"menu_house", "consent_privacy", "parents_restart_room", "gate_digit_9"})
        ASSERT_TRUE(ids.count(id)) << id << " is not found among the scenes' ids";
    EXPECT_FALSE(ids.count("")) << "a label without an id shows ??";
    const auto english = Table(LocaleCode::en);
    for (LocaleCode code : AllCodes()) {
        const auto table = Table(code);
        const std::string name = LocaleConstant::CodeName(code);
        for (const std::string& id : ids) {
            const auto it = table.find(id);
            EXPECT_TRUE(it != table.end()) << name << " lacks " << id;
            if (it != table.end()) {
                EXPECT_NE(it->second, "") << name << " " << id;
            }
        }
        // No table holds an id the English one lacks (a misspelt id would never show).
        for (const auto& [id, text] : table) {
            EXPECT_TRUE(english.count(id)) << name << " has the stray id " << id;
            EXPECT_NE(text, LocaleConstant::NotFoundLocaleText) << name << " " << id;
        }
    }
}

TEST(LocaleTables, EveryTextDrawsWithTheFontChainInItsScript) {
    // The renderer brings up the font library; its font set reads content/fonts.json.
    platform::sdl::OffscreenRenderer offscreen(64, 64, kContent);
    ASSERT_TRUE(offscreen.Ok());
    platform::sdl::FontSet& fonts = offscreen.Get().Fonts();
    platform::sdl::FribidiShaper shaper;
    // A private-use character no font has: the check below would see a missing one.
    EXPECT_EQ(fonts.MissingGlyphs("a\xF3\xB0\x80\x80 b", ""), std::vector<char32_t>{0xF0000});
    std::vector<std::string> texts;
    for (LocaleCode code : AllCodes()) {
        for (const auto& [id, text] : Table(code))
            texts.push_back(code == LocaleCode::ar ? shaper.Shape(text) : text);
        texts.push_back(shaper.Shape(LocaleConstant::LocaleStrings().at(code)));
    }
    for (const std::string& font : {std::string(), std::string("bold")})
        for (const std::string& text : texts) {
            std::string missing;
            for (char32_t cp : fonts.MissingGlyphs(text, font)) {
                char buf[16];
                std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(cp));
                missing += buf;
            }
            EXPECT_EQ(missing, "") << "\"" << text << "\" in font \"" << font << "\"";
            SDL_Surface* drawn = fonts.RenderText(text, font, 48, 0, platform::sdl::HAlign::Center);
            ASSERT_NE(drawn, nullptr) << text;
            EXPECT_GT(drawn->w, 0);
            SDL_FreeSurface(drawn);
        }
}
