/*
 * Start wires a tap handler and a looping scale tween to the button's own node, Update advances
 * that tween through the chainer, and a tap opens the link or, when the link is empty, only logs a
 * warning with the node's name.
 */
#include "mirovan/ui/buttons/url_button.h"

#include "mirovan/core/engine.h"
#include "mirovan/tween/core/tween_chainer.h"
#include "mirovan/tween/core/tween_target.h"
#include "mirovan/tween/core/tweens.h"
#include "mirovan/ui/core/gesture_handler.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::UI {

UrlButton::UrlButton() = default;
UrlButton::~UrlButton() = default;

void UrlButton::Start() {
    m_tapHandler = std::make_unique<CGestureHandler>(Node());
    m_tapHandler->SetTappable();
    m_tapHandler->OnTapListeners.Add(this, [this](platform::Vec2 pos) { OnTap(pos); });

    using namespace Tween;
    std::vector<ScaleData> grow{ScaleData(platform::Vec2{1.1f, 1.1f}, 1.f, Easing::OutQuad, 0.f)};
    m_pulse = std::make_unique<CTweenScale>(Node()->Name(), TargetType::NodeRect, Node(), std::move(grow),
                                            LoopData(-1, Loop::Yoyo));
    m_tweener = std::make_unique<CTweenChainer>(TweenerType::Simultaneous);
    // The chainer gets a raw pointer while m_pulse keeps ownership, so the tween has to be made
    // before this call and stay alive as long as the chainer may use it.
    m_tweener->Add(m_pulse.get());
    m_tweener->PlayExistingAll();
}

void UrlButton::Update(float dt) {
    // The chainer is made in Start, so an Update that came earlier has nothing to advance.
    if (m_tweener) m_tweener->Update(dt);
}

void UrlButton::OnTap(platform::Vec2) {
    if (LinkAndroid.empty()) {
        platform::Log::Warning("link button " + Node()->Name() + ": no link is set");
        return;
    }
    Core::MrvEngine::OpenURLiOS(LinkAndroid);
}

}  // namespace Mirovan::UI
