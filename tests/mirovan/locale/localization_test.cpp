// The localization system on the headless backend: tables from tests/fixtures/mirovan/locale/locale/, a
// scene's labels filled by its locale manager, a stand-in shaper that brackets what it is given.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "mirovan/core/engine.h"
#include "mirovan/locale/locale_constant.h"
#include "mirovan/locale/locale_scene_manager.h"
#include "mirovan/locale/localization_manager.h"
#include "mirovan/locale/register.h"
#include "support/register_once.h"
#include "support/test_scene.h"

using namespace Mirovan::Locale;

namespace {

// Makes shaping visible in a label's text: no brackets means that the shaper was not called, and a
// doubled pair would mean that text already shaped was shaped again.
class BracketShaper : public platform::ITextShaper {
public:
    std::string Shape(const std::string& text) const override { return "<" + text + ">"; }
};

class LocalizationTest : public ::testing::Test {
protected:
    // The languages that the scene's localization loads tables for, written as the JSON list that
    // goes into the scene text. A test passes its own list to change which tables are loaded.
    static constexpr const char* kLanguages = R"([{"m_code": "en"}, {"m_code": "fr"}, {"m_code": "ar"}])";
    static std::string SceneText(const std::string& languages = kLanguages) {
        return testing_support::FixtureText("mirovan/locale/two_scenes.json", {{"languages", languages}});
    }
    void Start(const std::string& languages = kLanguages) { Run(SceneText(languages)); }
    // Plays the scene text as scenes a and b.
    void Run(const std::string& text) {
        // The registry is global and outlives a test, so the types are registered by the first
        // test that gets here and not again by the later ones.
        testing_support::RegisterOnce(
            "locale components", [] { RegisterLocaleComponents(platform::ComponentRegistry::Global()); });
        platform::headless::HeadlessBackend::Options options;
        // Table paths such as locale/locale_it.json are relative to this folder.
        options.contentRoot = testing_support::Fixture("mirovan/locale");
        options.textShaper = &m_shaper;
        m_scene = std::make_unique<testing_support::TestScene>(options);
        // Both scenes come from one text, so the same label paths can be read after a change from
        // a to b.
        m_scene->SetScenes({{"a", text}, {"b", text}});
        m_scene->Step();
        // Without an engine each later call to Manager would have nothing to work on, so the start
        // stops here and prints the errors logged while loading.
        ASSERT_NE(Mirovan::Core::MrvEngine::Instance(), nullptr)
            << ::testing::PrintToString(m_log.Texts(platform::LogLevel::Error));
    }
    // Valid only after Start or Run, which create the engine.
    LocalizationManager* Manager() {
        return Mirovan::Core::MrvEngine::Instance()->GetSystem<LocalizationManager>();
    }
    std::string Text(const std::string& node) {
        return m_scene->Find("/Canvas/Texts/" + node)->GetComponent<platform::TextLabel>()->text;
    }
    // Every label of the scene by node.
    std::map<std::string, std::string> Texts() {
        // The inactive label sits one level deeper than the others; its key is shortened to the
        // name of its parent node.
        return {{"Hello", Text("Hello")},
                {"OnlyEn", Text("OnlyEn")},
                {"Missing", Text("Missing")},
                {"Empty", Text("Empty")},
                {"Hidden", Text("Hidden/Label")}};
    }
    // The expected map when no label is an exception, with the same five keys as Texts.
    static std::map<std::string, std::string> All(const std::string& text) {
        return {{"Hello", text}, {"OnlyEn", text}, {"Missing", text}, {"Empty", text}, {"Hidden", text}};
    }

    // The backend is given a pointer to the shaper, and members are destroyed in reverse order.
    // The scene is declared last so that it goes first, while the shaper and the log still exist.
    BracketShaper m_shaper;
    platform::LogCapture m_log;
    std::unique_ptr<testing_support::TestScene> m_scene;
};

}  // namespace

TEST(LocaleConstant, CodesAndDisplayNamesAreTheGamesTwelve) {
    // Each language's name as its own speakers write it: Russian without a stress mark, Arabic "al-arabiyya".
    const std::map<LocaleCode, std::string> names = {
        {LocaleCode::en, "English"},
        {LocaleCode::es, "espa\xC3\xB1ol"},
        {LocaleCode::it, "italiano"},
        {LocaleCode::nl, "Nederlands"},
        {LocaleCode::de, "Deutsch"},
        {LocaleCode::ch, "\xE4\xB8\xAD\xE6\x96\x87"},
        {LocaleCode::jp, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
        {LocaleCode::fr,
         "fran\xC3\xA7"
         "ais"},
        {LocaleCode::ru, "\xD1\x80\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"},
        {LocaleCode::pt, "portugu\xC3\xAAs"},
        {LocaleCode::sv, "svenska"},
        {LocaleCode::ar, "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9"},
    };
    // The maps are compared whole, so a language added or left out fails just as a changed name
    // does.
    EXPECT_EQ(LocaleConstant::LocaleStrings(), names);
    // Listed in the numeric order of LocaleCode, because the loop turns the index into the code:
    // index 0 is en, 5 is ch and 11 is ar. Moving an enumerator breaks this test.
    const char* codes[] = {"en", "es", "it", "nl", "de", "ch", "jp", "fr", "ru", "pt", "sv", "ar"};
    for (int i = 0; i < kLocaleCount; ++i) {
        EXPECT_EQ(LocaleConstant::CodeName(static_cast<LocaleCode>(i)), codes[i]);
        EXPECT_EQ(LocaleConstant::FromName(codes[i]), static_cast<LocaleCode>(i));
    }
    EXPECT_EQ(LocaleConstant::FromName("AR"), std::nullopt) << "tables are keyed by the exact code";
}

TEST(LocaleConstant, SystemLanguagesMapOntoTheGamesCodes) {
    // The system's codes are not always the game's: ja gives jp and zh gives ch, while jp and ch
    // themselves are unknown as system languages. Upper case is accepted here, unlike in FromName.
    const std::map<std::string, std::optional<LocaleCode>> cases = {
        {"ja", LocaleCode::jp}, {"zh", LocaleCode::ch}, {"RU", LocaleCode::ru},
        {"sv", LocaleCode::sv}, {"ar", LocaleCode::ar}, {"jp", std::nullopt},
        {"ch", std::nullopt},   {"ko", std::nullopt},   {"", std::nullopt}};
    for (const auto& [iso, code] : cases) EXPECT_EQ(LocaleConstant::FromSystemLanguage(iso), code) << iso;
}

TEST_F(LocalizationTest, BeforeALanguageIsSetEveryLabelShowsQuestionMarks) {
    Start();
    EXPECT_EQ(Manager()->Lang(), "");
    // Even Hello, which has a text in the tables, shows the marks: the fallback to English needs a
    // language to be set first.
    EXPECT_EQ(Texts(), All("??"));
}

TEST_F(LocalizationTest, MissingIdsFallBackToEnglishAndInactiveLabelsFollowEveryChange) {
    Start();
    Manager()->SetLang("fr");
    // OnlyEn has no French text and takes the English one. Missing and Empty find nothing in
    // English either and end as question marks.
    EXPECT_EQ(Texts(), (std::map<std::string, std::string>{{"Hello", "Bonjour"},
                                                           {"OnlyEn", "Only English"},
                                                           {"Missing", "??"},
                                                           {"Empty", "??"},
                                                           {"Hidden", "Bonjour"}}));
    Manager()->SetLang("en");
    EXPECT_EQ(Text("Hello"), "Hello");
    EXPECT_EQ(Text("Hidden/Label"), "Hello") << "an inactive label changes with the others";
    // A text that is not found shows in the label only; it is not logged as an error.
    EXPECT_TRUE(m_log.Texts(platform::LogLevel::Error).empty());
}

TEST_F(LocalizationTest, ALanguageWithoutATableShowsQuestionMarksRatherThanEnglish) {
    Start();
    // sv is a code of the game but not in the scene's list. The English fallback serves single ids
    // missing from a loaded table, not a whole language.
    Manager()->SetLang("sv");
    EXPECT_EQ(Texts(), All("??"));
}

TEST_F(LocalizationTest, ArabicIsShapedInAnyCaseButFoundOnlyUnderItsExactCode) {
    Start();
    Manager()->SetLang("ar");
    EXPECT_EQ(Text("Hello"), "<\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7>");
    // The shaper is chosen by the language set, not by where the text came from, so the English
    // fallback is shaped too.
    EXPECT_EQ(Text("OnlyEn"), "<Only English>");
    Manager()->SetLang("AR");
    // Two rules meet here: the table is looked up by the exact code and AR finds none, while the
    // choice to shape ignores case, so the text for a missing entry comes out in brackets.
    EXPECT_EQ(Texts(), All("<" + std::string(LocaleConstant::NotFoundLocaleText) + ">"));
    Manager()->SetLang("fr");
    EXPECT_EQ(Text("Hello"), "Bonjour") << "other languages are not shaped";
}

TEST_F(LocalizationTest, AfterASceneChangeTheNewLanguageWaitsForTheNextScenesManager) {
    Start();
    Manager()->SetLang("en");
    m_scene->World().LoadScene("b");
    // The load happens at the end of this frame: the old manager is gone, the new one has not started.
    m_scene->Step();
    EXPECT_EQ(Manager()->Listener(), nullptr);
    // The language is kept by the manager in the engine, which survives the change of scene, so
    // the next scene's manager can pick it up when it starts.
    Manager()->SetLang("fr");
    EXPECT_EQ(Text("Hello"), "authored") << "no manager is listening yet";
    m_scene->Step();
    EXPECT_EQ(Text("Hello"), "Bonjour");
    EXPECT_NE(Manager()->Listener(), nullptr);
}

TEST_F(LocalizationTest, ALanguageListedTwiceOrWithoutATableIsLoggedAndTheRestLoad) {
    Start(R"([{"m_code": "en"}, {"m_code": "en"}, {"m_code": "it"}, {"m_code": "fr"}])");
    // Of the four entries only en and fr give a table: the second en is dropped and it has no file
    // to read.
    EXPECT_EQ(Manager()->LocalizedTexts().size(), 2u);
    const auto errors = m_log.Texts(platform::LogLevel::Error);
    // The count is asserted first because the lines below index into the list; the errors come in
    // the order of the language list.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0], "locale: language en is listed twice; its first table is kept");
    EXPECT_EQ(errors[1], "locale: cannot read the table locale/locale_it.json; its texts fall back to en");
    Manager()->SetLang("it");
    EXPECT_EQ(Text("Hello"), "??");
}

TEST_F(LocalizationTest, DestroyingTheManagerThatIsNotTheListenerLeavesTheOtherOneRegistered) {
    // A second manager over the same labels, started after the first.
    std::string text = SceneText();
    const std::string starter = R"("m_sceneControllerObjs": ["/Canvas/Locale"])";
    // Guards the edit of the text: if the fixture is written differently, the test stops here and
    // does not call replace with a position that does not exist.
    ASSERT_NE(text.find(starter), std::string::npos);
    // The new text closes the first manager's object early and opens Locale2, leaving it
    // unfinished, so that the brackets which followed the old text now close Locale2 instead.
    text.replace(text.find(starter), starter.size(),
                 R"("m_sceneControllerObjs": ["/Canvas/Locale", "/Canvas/Locale2"]}]},
      {"name": "Locale2", "components": [{"type": "LocaleSceneManager", "m_root": "/Canvas/Texts")");
    Run(text);
    auto* second = m_scene->Find("/Canvas/Locale2")->GetComponent<LocaleSceneManager>();
    // The manager that starts last becomes the listener, so the first one is no longer registered
    // when it is destroyed.
    ASSERT_EQ(Manager()->Listener(), second);
    m_scene->Find("/Canvas/Locale")->Destroy();
    m_scene->Step();
    EXPECT_EQ(Manager()->Listener(), second);
    // The remaining manager must still be working, not just registered: it has to fill the labels
    // on a change.
    Manager()->SetLang("fr");
    EXPECT_EQ(Text("Hello"), "Bonjour");
}
