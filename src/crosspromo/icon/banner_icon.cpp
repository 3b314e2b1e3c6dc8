#include "crosspromo/icon/banner_icon.h"

#include "crosspromo/icon/i_cross_promo_view.h"
#include "mirovan/generics/math_extensions.h"
#include "mirovan/helpers/node_rect_extensions.h"
#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"

namespace CrossPromo {

void BannerIcon::InitCrossPromoIcon(ICrossPromoView* controller, float scaleSize, bool hideAdText) {
    CrossPromoIcon::InitCrossPromoIcon(controller, scaleSize, hideAdText);
    m_moveTween = std::make_unique<Mirovan::Tween::CTweenChainer>(Mirovan::Tween::TweenerType::Simultaneous);
    if (platform::SceneNode* holder = m_placeHolder.Get()) m_moveTween->Add(holder, true);
    m_rand = Mirovan::MathExtensions::GetRandom();
    m_timer.reset();
    if (!hideAdText) return;
    platform::SceneNode* adText = m_adText.Get();
    if (!adText) return;
    if (!adText->Children().empty())
        if (auto* label = adText->Children().front()->GetComponent<platform::TextLabel>())
            label->text = "New!";
    Mirovan::NodeRectExtensions::SetSize(adText, {40.f, 30.f});
}

void BannerIcon::UpdateIcon(float dt) {
    if (m_moveTween) m_moveTween->Update(dt);
    if (!m_timer) return;
    if (!m_timer->UpdateTimer(dt)) {
        // Cleared before the shake starts, because StartDelayAnimation ignores a call while a
        // timer is set and the loop would stop.
        m_timer.reset();
        StartAnimation();
    }
}

float BannerIcon::GetX() const {
    return Node()->Rect().AnchoredPosition().x;
}

float BannerIcon::GetY() const {
    return Node()->Rect().AnchoredPosition().y;
}

void BannerIcon::SetPosition(platform::Vec2 pos) {
    Node()->Rect().SetAnchoredPosition(pos);
}

void BannerIcon::StartDelayAnimation() {
    if (m_timer) return;
    m_timer.emplace(m_rand.Next(1, 7));
}

void BannerIcon::StartAnimation() {
    if (!m_moveTween) return;
    // The upper bound is exclusive, so the draw is 1 or 2, one value for each tween.
    const char* id = m_rand.Next(1, 3) == 1 ? "tw_shake1" : "tw_shake2";
    m_moveTween->PlayExistingTween(id, [this] {
        if (m_controller && m_controller->IsVisible()) StartDelayAnimation();
    });
}

}  // namespace CrossPromo
