// A pulsing button that opens its link when tapped: it grows to 1.1 times its size and back, endlessly,
// for as long as it exists. The links are settings of each button, with no built-in value.
#pragma once

#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace Mirovan::Tween {
class CTweenChainer;
class CTweenScale;
}  // namespace Mirovan::Tween

namespace Mirovan::UI {

class CGestureHandler;

class UrlButton : public platform::Component {
public:
    // Opened by a tap.
    std::string LinkAndroid;
    // The link of another platform's build; a tap does not use it.
    std::string LinkIOS;

    template <class V>
    void Fields(V& f) {
        f("LinkAndroid", LinkAndroid);
        f("LinkIOS", LinkIOS);
    }

    UrlButton();
    ~UrlButton() override;

    void Start() override;
    void Update(float dt) override;
    void OnTap(platform::Vec2 pos);

private:
    std::unique_ptr<CGestureHandler> m_tapHandler;
    // Before the chainer, which points at it, so that it goes after it.
    std::unique_ptr<Tween::CTweenScale> m_pulse;
    std::unique_ptr<Tween::CTweenChainer> m_tweener;
};

}  // namespace Mirovan::UI
