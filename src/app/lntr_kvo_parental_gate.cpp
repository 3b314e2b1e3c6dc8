/*
 * Holds back a grown-ups' act until a number given in words has been tapped in digits. StartSystem
 * finds the sound and language systems and wires the keys, close button and backdrop. Ask stores
 * the callback, picks the number, moves the keys and shows the node; OnKey then checks each tap
 * against m_code at m_tapped and either cancels or runs the callback. A pass, kept as a scene
 * name, lets Ask skip the question while that scene is active.
 */
#include "app/lntr_kvo_parental_gate.h"

#include <algorithm>

#include "app/button_click.h"
#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/core/engine.h"
#include "mirovan/generics/math_extensions.h"
#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/locale/locale_fill.h"
#include "mirovan/locale/locale_shaping.h"
#include "mirovan/locale/localization_manager.h"
#include "platform/input/pointer_trigger.h"
#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/services/test_gate.h"

namespace Luntor::Kivo {

void LntrKvoParentalGate::InitSystem() {
    if (Node()) Node()->SetActive(false);
}

void LntrKvoParentalGate::UpdateSystem(float) {
    // Called on every update but does work only after a language change: going from "en" to "de"
    // prepares "grownup_de" once.
    if (!m_sfxManager || !m_locale || m_locale->Lang() == m_voiceReady) return;
    m_voiceReady = m_locale->Lang();
    m_sfxManager->PrepareSounds({m_voicePrefix + m_voiceReady});
}

void LntrKvoParentalGate::StartSystem(Mirovan::Core::MrvEngine* engine) {
    auto* audio = engine ? engine->GetSystem<Mirovan::Audio::AudioSystem>() : nullptr;
    m_sfxManager = audio ? audio->GetManager<Mirovan::Audio::SfxManager>() : nullptr;
    m_locale = engine ? engine->GetSystem<Mirovan::Locale::LocalizationManager>() : nullptr;
    if (m_keys.size() != 10 || m_places.size() < m_keys.size())
        platform::Log::Error(
            "parental gate: it needs ten keys and at least as many places; links stay closed");
    for (size_t digit = 0; digit < m_keys.size(); ++digit)
        if (platform::SceneNode* key = m_keys[digit].Get())
            OnClick(*key, this, [this, digit] { OnKey(static_cast<int>(digit)); });
    if (platform::SceneNode* close = m_close.Get()) OnClick(*close, this, [this] { Cancel(); });
    // Beside the keys is a wrong answer too: the backdrop covers the whole screen.
    OnClick(*Node(), this, [this] { OnKey(-1); });
}

// The listeners capture this gate, so a trigger that outlived it would call into a destroyed
// object.
void LntrKvoParentalGate::OnDestroy() {
    for (const platform::NodeRef& key : m_keys)
        if (platform::SceneNode* node = key.Get())
            if (auto* trigger = node->GetComponent<platform::PointerTrigger>())
                trigger->RemoveListeners(this);
    for (platform::SceneNode* node : {m_close.Get(), Node()})
        if (auto* trigger = node ? node->GetComponent<platform::PointerTrigger>() : nullptr)
            trigger->RemoveListeners(this);
}

bool LntrKvoParentalGate::IsShown() const {
    return Node() && Node()->ActiveSelf();
}

void LntrKvoParentalGate::OnChangeScene(int) {
    platform::World* world = Node() ? Node()->GetWorld() : nullptr;
    // A pass for the scene just entered survives this check; moving on to a scene of another name
    // clears it.
    if (!world || world->ActiveSceneName() != m_passScene) m_passScene.clear();
}

void LntrKvoParentalGate::KeepPassFor(const std::string& scene) {
    m_passScene = scene;
}

bool LntrKvoParentalGate::HasPass() const {
    platform::World* world = Node() ? Node()->GetWorld() : nullptr;
    // Naming a scene is not enough: until it is the active one, an ask still shows the gate.
    return !m_passScene.empty() && world && world->ActiveSceneName() == m_passScene;
}

void LntrKvoParentalGate::Ask(const std::string& url, std::function<void()> open) {
    if (HasPass()) {
        // Drops an earlier ask that may still be showing. The `open` run next is the parameter,
        // which Cancel does not touch.
        Cancel();
        if (open) open();
        return;
    }
    // Tested again because StartSystem only logs a bad setup. Each key needs a place of its own,
    // and a number without digits could not be answered.
    if (m_keys.size() != 10 || m_places.size() < m_keys.size() || m_digitCount < 1) {
        platform::Log::Error("parental gate: not set up; \"" + url + "\" stays closed");
        return;
    }
    m_open = std::move(open);
    // A repeated ask starts at the first digit, so taps made for the previous number do not count.
    m_tapped = 0;
    // A test run may have fixed the number; the keys still move.
    const auto& fixed = platform::TestGateDigits();
    m_code = fixed ? *fixed : Mirovan::MathExtensions::GetRandomValue(0, 10, m_digitCount);
    // Distinct indices keep two keys from sharing a place: if places begins 3, 0, key 0 goes to
    // m_places[3] and key 1 to m_places[0].
    const std::vector<int> places = Mirovan::MathExtensions::GetUniqueRandomValueArr(
        0, static_cast<int>(m_places.size()), static_cast<int>(m_keys.size()));
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (platform::SceneNode* key = m_keys[i].Get())
            Mirovan::NodeRectExtensions::SetPos(key, m_places[static_cast<size_t>(places[i])]);
    if (m_locale) Mirovan::Locale::FillLocaleTexts(*Node(), *m_locale);
    // Written after the locale fill, so that the fill cannot replace the question.
    if (platform::TextLabel* question = m_question.Get()) question->text = Question(m_code);
    Node()->SetActive(true);
    // In front of every other panel, and of whatever else is kept across scenes.
    Node()->SetAsLastSibling();
    if (platform::World* world = Node()->GetWorld()) world->DrawOnTop(Node()->Root());
    if (fixed) LogKeyPlaces();
    if (m_sfxManager && m_locale) m_sfxManager->PlaySound(m_voicePrefix + m_locale->Lang(), 1);
}

void LntrKvoParentalGate::LogKeyPlaces() const {
    // A browser test taps the keys where they were drawn this time; it reads them from this line.
    std::string line = "parental gate: test keys";
    for (size_t digit = 0; digit < m_keys.size(); ++digit)
        if (const platform::SceneNode* key = m_keys[digit].Get()) {
            const auto corners = key->Rect().WorldCorners();
            // Halfway between opposite corners: (100, 200) and (180, 280) give (140, 240), logged
            // for key 7 as "7@140,240".
            const platform::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
            line += " " + std::to_string(digit) + "@" + std::to_string(static_cast<int>(centre.x)) + "," +
                    std::to_string(static_cast<int>(centre.y));
        }
    platform::Log::Info(line);
}

std::string LntrKvoParentalGate::Question(const std::vector<int>& code) const {
    if (!m_locale) return {};
    const std::string& lang = m_locale->Lang();
    // Each word is shaped on its own and the words are placed in display order here, so that the order
    // a grown-up reads is the order the keys expect, whatever the shaper makes of a line of words.
    std::vector<std::string> words;
    for (int digit : code)
        words.push_back(Mirovan::Locale::ForDisplay(
            m_locale->GetLocalizedText(m_digitPrefix + std::to_string(digit)), lang));
    // Only the words are turned round; m_code keeps the tapping order. For 4, 7, 1, 2 the line
    // holds, from left to right, the words for 2, 1, 7, 4.
    if (Mirovan::Locale::ReadsRightToLeft(lang)) std::reverse(words.begin(), words.end());
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty()) line += " \xC2\xB7 ";  // a middle dot between the words
        line += word;
    }
    return Mirovan::Locale::ForDisplay(m_locale->GetLocalizedText(m_questionId), lang) + "\n" + line;
}

void LntrKvoParentalGate::OnKey(int digit) {
    if (!IsShown()) return;
    // The size test comes first so that an empty code is never indexed. With code 4, 7, 1, 2 and
    // m_tapped at 1, only key 7 goes on; the backdrop's -1 is no digit and cancels.
    if (m_tapped >= m_code.size() || digit != m_code[m_tapped]) {
        Cancel();
        return;
    }
    if (++m_tapped < m_code.size()) return;
    // Taken out first because Cancel empties m_open. The callback runs last, with the gate already
    // reset, so if it calls Ask again the new question is not closed by this Cancel.
    std::function<void()> open = std::move(m_open);
    Cancel();
    if (open) open();
}

// Leaves m_passScene alone, so closing the gate does not end a visit's pass.
void LntrKvoParentalGate::Cancel() {
    m_open = nullptr;
    m_tapped = 0;
    if (Node()) Node()->SetActive(false);
}

}  // namespace Luntor::Kivo
