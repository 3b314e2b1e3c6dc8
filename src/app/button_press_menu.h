// A menu button's press feedback: it shrinks while pressed ("tw_scale_down") and springs back when let go
// ("tw_scale_normal"), playing the tween behaviours of its node and the nodes below it. Owns its chainer.
#pragma once

#include <memory>

#include "mirovan/tween/core/tween_chainer.h"
#include "platform/scene/component.h"

namespace Luntor::Kivo {

class ButtonPressMenu : public platform::Component {
public:
    static constexpr const char* kPressedTween = "tw_scale_down";
    static constexpr const char* kReleasedTween = "tw_scale_normal";

    ButtonPressMenu();
    ~ButtonPressMenu() override;

    void Start() override;
    void Update(float dt) override;

    void OnPointerDown();
    void OnPointerUp();

    Mirovan::Tween::CTweenChainer* Tweener() const { return m_tweener.get(); }

private:
    std::unique_ptr<Mirovan::Tween::CTweenChainer> m_tweener;
};

}  // namespace Luntor::Kivo
