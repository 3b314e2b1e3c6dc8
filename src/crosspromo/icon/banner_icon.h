// An icon of the banner strip: shakes now and then (one of two shake tweens after a random wait of 1 to
// 6 seconds) while the banner is visible, and in the Amazon build carries a small "New!" label.
#pragma once

#include <memory>
#include <optional>

#include "crosspromo/icon/cross_promo_icon.h"
#include "mirovan/chrono/timer.h"
#include "mirovan/generics/random.h"
#include "mirovan/tween/core/tween_chainer.h"
#include "platform/base/math.h"

namespace CrossPromo {

class BannerIcon : public CrossPromoIcon {
public:
    // A small label node whose first child carries the label's text.
    platform::NodeRef m_adText;

    template <class V>
    void Fields(V& f) {
        CrossPromoIcon::Fields(f);
        f("m_adText", m_adText);
    }

    void InitCrossPromoIcon(ICrossPromoView* controller, float scaleSize, bool hideAdText) override;
    void UpdateIcon(float dt);
    float GetX() const;
    float GetY() const;
    void SetPosition(platform::Vec2 pos);
    // Starts a wait before the next shake, unless one is pending.
    void StartDelayAnimation();
    void StartAnimation();

    bool IsWaiting() const { return m_timer.has_value(); }

private:
    std::optional<Mirovan::Chrono::Timer> m_timer;
    std::unique_ptr<Mirovan::Tween::CTweenChainer> m_moveTween;
    Mirovan::Random m_rand{0};
};

}  // namespace CrossPromo
