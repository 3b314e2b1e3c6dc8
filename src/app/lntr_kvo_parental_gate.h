// The grown-ups' gate in front of every link that leaves the game: a system whose node is the gate
// (kept across scenes, drawn over everything). Asked with a link, it shows a number spelled out in words
// in the current language (in its reading order) and ten digit keys in places drawn anew each time, and
// says aloud that a grown-up is needed. The link opens only when the number's digits are tapped in order;
// any other tap (a wrong key, beside the keys, the close button) closes the gate with nothing opened. A
// pass that opens a grown-ups' scene serves the whole visit: asked again there, the gate lets through.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mirovan/core/system.h"
#include "platform/base/math.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"
#include "platform/scene/display.h"

namespace Mirovan::Audio {
class SfxManager;
}
namespace Mirovan::Locale {
class LocalizationManager;
}

namespace Luntor::Kivo {

class LntrKvoParentalGate : public platform::Component, public Mirovan::Core::ISystem {
public:
    // The keys, key i showing the digit i (ten of them).
    std::vector<platform::NodeRef> m_keys;
    // Where keys may stand, in the gate panel's space; at least as many as keys.
    std::vector<platform::Vec2> m_places;
    platform::CompRef<platform::TextLabel> m_question;
    platform::NodeRef m_close;
    // Digits to tap; each showing draws a new number.
    int32_t m_digitCount = 4;
    std::string m_questionId = "gate_question";
    // Text ids of the digits' words: the prefix and the digit ("gate_digit_7").
    std::string m_digitPrefix = "gate_digit_";
    // The spoken prompt: the sound named by the prefix and the language code ("grownup_de").
    std::string m_voicePrefix = "grownup_";

    template <class V>
    void Fields(V& f) {
        f("m_keys", m_keys);
        f("m_places", m_places);
        f("m_question", m_question);
        f("m_close", m_close);
        f("m_digitCount", m_digitCount);
        f("m_questionId", m_questionId);
        f("m_digitPrefix", m_digitPrefix);
        f("m_voicePrefix", m_voicePrefix);
    }

    // Hides the gate.
    void InitSystem() override;
    // Listens to the keys, the close button and the gate's own backdrop.
    void StartSystem(Mirovan::Core::MrvEngine* engine) override;
    // Has the voice of the language now set decoded ahead, so that the gate speaks the moment it opens.
    void UpdateSystem(float) override;
    // Leaving the scene a pass was kept for ends the pass.
    void OnChangeScene(int) override;
    void OnDestroy() override;

    // Shows the gate for a link (or another grown-ups' act, named by `url`); `open` runs once the gate is
    // passed. A gate already showing is asked anew: the earlier link is dropped. During a visit that a
    // pass was kept for, `open` runs at once.
    void Ask(const std::string& url, std::function<void()> open);
    // The pass just given serves every ask until the scene named here is left (it is being opened).
    void KeepPassFor(const std::string& scene);
    bool HasPass() const;
    // Closes the gate; nothing opens.
    void Cancel();
    bool IsShown() const;
    // The digits of the number showing, in order.
    const std::vector<int>& Code() const { return m_code; }

    // What a key, the close button and the backdrop do.
    void OnKey(int digit);

    // The question's two lines for a number as the current language shows them: its words follow the
    // language's reading order, so in a right-to-left language the first digit's word stands rightmost.
    std::string Question(const std::vector<int>& code) const;

private:
    // With test digits fixed: where each key stands this time, in the window's points (y up), as one log
    // line.
    void LogKeyPlaces() const;

    Mirovan::Audio::SfxManager* m_sfxManager = nullptr;
    Mirovan::Locale::LocalizationManager* m_locale = nullptr;
    // The language whose voice was last readied.
    std::string m_voiceReady;
    std::vector<int> m_code;
    size_t m_tapped = 0;
    std::function<void()> m_open;
    // The grown-ups' scene a pass holds for; empty when there is none.
    std::string m_passScene;
};

}  // namespace Luntor::Kivo
