/*
 * Places an icon strip against one screen edge, slides it in on request and fills it with the
 * stored banner entries whose picture is cached. InitView has to come first, because it fixes the
 * shown and hidden positions that Hide and the slide rely on. Show(int) shows at once or sets a
 * timer. UpdateView counts that timer down and steps the slide and the icons, so it has to run
 * while the strip is hidden too.
 */
#include "crosspromo/view/cross_promo_banner.h"

#include "crosspromo/feed/cross_promo_persister.h"
#include "crosspromo/feed/cross_promo_utils.h"
#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/tween/core/easing.h"
#include "platform/scene/scene_node.h"

namespace CrossPromo {

bool CrossPromoBanner::IsVisible() const {
    return Node()->ActiveSelf();
}

void CrossPromoBanner::InitView(CrossPromoPersister* persister, bool hideAdText) {
    m_nodeRect = Node();
    m_persister = persister;
    // A scale of about zero counts as 1; this comes before the icons are set up and spaced with
    // it.
    if (Mirovan::Tween::Approximately(m_scaleSize, 0.f)) m_scaleSize = 1.f;
    // Has to precede Hide and the tween, which use m_hidePos and m_showPos.
    InitPosition();
    InitIcons(hideAdText);
    m_timer.reset();
    Hide();
    m_tweenShow = std::make_unique<Mirovan::Tween::CTweenMove>(
        m_nodeRect, m_showPos, 0.3f, Mirovan::Tween::Easing::OutQuad, Mirovan::Tween::TargetType::NodeRect);
    // The list holds bare pointers: on a repeated InitView the old tween has just been destroyed,
    // so its entry must go.
    m_tweens.clear();
    m_tweens.push_back(m_tweenShow.get());
    RefreshIcons();
}

void CrossPromoBanner::InitPosition() {
    platform::NodeRect& rect = m_nodeRect->Rect();
    // Wherever the node stands now becomes its shown place, so this is read before anchors and
    // pivot change.
    m_showPos = rect.AnchoredPosition();
    const platform::Vec2 size = rect.Size();
    switch (m_position) {
        case Position::top:
            rect.SetAnchorMin({0.f, 1.f});
            rect.SetAnchorMax({1.f, 1.f});
            rect.SetPivot({0.5f, 1.f});
            Mirovan::NodeRectExtensions::SetSize(m_nodeRect, {size.x, m_viewThick});
            m_hidePos = m_showPos + platform::Vec2{0.f, m_viewThick};
            break;
        case Position::bottom:
            rect.SetAnchorMin({0.f, 0.f});
            rect.SetAnchorMax({1.f, 0.f});
            rect.SetPivot({0.5f, 0.f});
            Mirovan::NodeRectExtensions::SetSize(m_nodeRect, {size.x, m_viewThick});
            // Outward by the strip's thickness: shown at y 0, it hides at y -100.
            m_hidePos = m_showPos + platform::Vec2{0.f, -m_viewThick};
            break;
        case Position::left:
        case Position::right: {
            const bool left = m_position == Position::left;
            rect.SetOffsetMin({rect.OffsetMin().x, 0.f});
            rect.SetOffsetMax({rect.OffsetMin().x, 0.f});
            rect.SetAnchorMin({left ? 0.f : 1.f, 0.f});
            rect.SetAnchorMax({left ? 0.f : 1.f, 1.f});
            rect.SetPivot({left ? 0.f : 1.f, 0.5f});
            Mirovan::NodeRectExtensions::SetSize(m_nodeRect, {m_viewThick, rect.Size().y});
            m_hidePos = m_showPos + platform::Vec2{left ? -m_viewThick : m_viewThick, 0.f};
            break;
        }
    }
    rect.SetAnchoredPosition(m_hidePos);
}

float CrossPromoBanner::GetWidth() const {
    return m_nodeRect ? m_nodeRect->Rect().Size().x : 0.f;
}

float CrossPromoBanner::GetHeight() const {
    return m_nodeRect ? m_nodeRect->Rect().Size().y : 0.f;
}

void CrossPromoBanner::InitIcons(bool hideAdText) {
    for (auto& icon : m_icons)
        if (BannerIcon* i = icon.Get()) i->InitCrossPromoIcon(this, m_scaleSize, hideAdText);
}

void CrossPromoBanner::RefreshIcons() {
    // Hiding all first leaves slots without an entry or a cached picture hidden.
    for (auto& icon : m_icons)
        if (BannerIcon* i = icon.Get()) i->Hide();
    if (!m_persister) return;
    const auto& banners = m_persister->StoredData().banners;
    for (size_t i = 0; i < banners.size(); ++i) {
        if (i >= m_icons.size()) return;
        BannerIcon* icon = m_icons[i].Get();
        if (!icon) continue;
        const std::string sprite = CrossPromoUtils::CachedSprite(banners[i].img);
        if (sprite.empty()) continue;
        icon->SetSpriteAndUrl(sprite, banners[i].url);
        icon->Show();
    }
    RepositionIcons(m_position);
}

// The argument is ignored in favour of m_position. The first icon's size stands for all of them.
void CrossPromoBanner::RepositionIcons(Position) {
    const size_t stored = m_persister ? m_persister->StoredData().banners.size() : 0;
    const size_t k = std::min(m_icons.size(), stored);
    BannerIcon* first = m_icons.empty() ? nullptr : m_icons.front().Get();
    if (k == 0 || !first) return;
    const bool across = m_position == Position::top || m_position == Position::bottom;
    const float length = across ? GetWidth() : GetHeight();
    const float e = across ? first->GetScaledWidth() : first->GetScaledHeight();
    const float h = (across ? first->GetScaledHeight() : first->GetScaledWidth()) / 2.f;
    const float o = m_offset * m_scaleSize;
    float c = 0.f;
    switch (m_position) {
        case Position::top:
        case Position::right:
            // Leaves a margin of o at the screen edge, with 50 as half of m_viewThick: h 40 and o
            // 5 give 5, so the icon ends at 45.
            c = 50.f - h - o;
            break;
        case Position::bottom:
        case Position::left:
            c = o + h - 50.f;
            break;
    }
    const float count = static_cast<float>(k);
    // Equal gaps between icons and at both ends: length 800 with three icons of 100 gives 125, and
    // centres at -225, 0 and 225. If the icons don't fit, the gap is negative and they overlap.
    const float g = (length - e * count) / (count + 1.f);
    for (size_t j = 0; j < k; ++j) {
        BannerIcon* icon = m_icons[j].Get();
        if (!icon) continue;
        const float d = e / 2.f + g - length / 2.f + static_cast<float>(j) * (e + g);
        icon->SetPosition(across ? platform::Vec2{d, c} : platform::Vec2{c, d});
    }
}

void CrossPromoBanner::Show(int delay) {
    // A pending show keeps its first delay; even a call with 0 doesn't hasten it.
    if (m_timer) return;
    if (delay == 0) {
        Show();
        return;
    }
    m_timer.emplace(delay);
}

void CrossPromoBanner::Show() {
    Node()->SetActive(true);
    if (m_tweenShow) m_tweenShow->Play();
    for (auto& icon : m_icons)
        if (BannerIcon* i = icon.Get()) i->StartDelayAnimation();
}

void CrossPromoBanner::Hide() {
    // Otherwise a pending show would bring the strip back later.
    m_timer.reset();
    Node()->SetActive(false);
    Node()->Rect().SetAnchoredPosition(m_hidePos);
}

void CrossPromoBanner::UpdateView(float dt) {
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        // Cleared once it has run out, since a timer left set would make Show(int) return early.
        m_timer.reset();
        Show();
    }
    for (Mirovan::Tween::ITween* tween : m_tweens) tween->UpdateTween(dt);
    for (auto& icon : m_icons)
        if (BannerIcon* i = icon.Get()) i->UpdateIcon(dt);
}

}  // namespace CrossPromo
