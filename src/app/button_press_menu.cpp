/*
 * Plays one tween on press and another on release, both through a single chainer that Start builds
 * and Update advances; until Start has run, Update and both handlers do nothing.
 */
#include "app/button_press_menu.h"

#include "app/button_click.h"
#include "platform/input/pointer_trigger.h"

namespace Luntor::Kivo {

ButtonPressMenu::ButtonPressMenu() = default;
ButtonPressMenu::~ButtonPressMenu() = default;

void ButtonPressMenu::Start() {
    m_tweener = std::make_unique<Mirovan::Tween::CTweenChainer>(Mirovan::Tween::TweenerType::Simultaneous);
    m_tweener->Add(Node(), true);
    platform::PointerTrigger& trigger = TriggerOf(*Node());
    trigger.AddListener(platform::PointerEventKind::PointerDown, this,
                        [this](const platform::PointerInfo&) { OnPointerDown(); });
    trigger.AddListener(platform::PointerEventKind::PointerUp, this,
                        [this](const platform::PointerInfo&) { OnPointerUp(); });
}

void ButtonPressMenu::Update(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

void ButtonPressMenu::OnPointerDown() {
    if (!m_tweener) return;
    m_tweener->Stop();
    m_tweener->PlayExistingTween(kPressedTween);
}

void ButtonPressMenu::OnPointerUp() {
    if (!m_tweener) return;
    // A quick release can arrive while the press tween is still running, so that one is stopped
    // before the release tween starts.
    m_tweener->Stop();
    m_tweener->PlayExistingTween(kReleasedTween);
}

}  // namespace Luntor::Kivo
