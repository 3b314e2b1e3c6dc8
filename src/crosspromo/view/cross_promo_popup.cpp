#include "crosspromo/view/cross_promo_popup.h"

#include "crosspromo/feed/cross_promo_persister.h"
#include "crosspromo/feed/cross_promo_utils.h"
#include "mirovan/tween/core/easing.h"
#include "platform/input/pointer_trigger.h"
#include "platform/scene/scene_node.h"

namespace CrossPromo {

bool CrossPromoPopup::IsVisible() const {
    return Node()->ActiveSelf();
}

void CrossPromoPopup::InitView(CrossPromoPersister* persister, bool hideAdText) {
    m_fadeGroup = Node()->GetComponent<platform::FadeGroup>();
    if (!m_fadeGroup) m_fadeGroup = Node()->AddComponent<platform::FadeGroup>();
    if (Mirovan::Tween::Approximately(m_scaleSize, 0.f)) m_scaleSize = 1.f;
    m_persister = persister;
    m_timer.reset();
    if (PopupIcon* icon = m_icon.Get()) icon->InitCrossPromoIcon(this, m_scaleSize, hideAdText);
    SetCloseButtonScale();
    if (platform::SceneNode* close = m_closeButton.Get()) {
        // The trigger is on the close button's node, below the popup: it never outlives the popup.
        auto* trigger = close->GetComponent<platform::PointerTrigger>();
        if (!trigger) trigger = close->AddComponent<platform::PointerTrigger>();
        trigger->RemoveListener(platform::PointerEventKind::PointerClick, this);
        trigger->AddListener(platform::PointerEventKind::PointerClick, this,
                             [this](const platform::PointerInfo&) { OnClose(); });
    }
    // A tap beside the picture (on the shade, the panel's margin, or where a missing picture would be)
    // reaches the popup's own node and closes it as the close button does: a child is never held here.
    auto* outside = Node()->GetComponent<platform::PointerTrigger>();
    if (!outside) outside = Node()->AddComponent<platform::PointerTrigger>();
    outside->RemoveListener(platform::PointerEventKind::PointerClick, this);
    outside->AddListener(platform::PointerEventKind::PointerClick, this,
                         [this](const platform::PointerInfo&) { OnClose(); });
    Hide();
    m_tweenShow = std::make_unique<Mirovan::Tween::CTweenFade>(
        Node(), 1.f, 0.2f, 0.f, Mirovan::Tween::Easing::Linear, Mirovan::Tween::TargetType::FadeGroup);
    m_tweens.clear();
    m_tweens.push_back(m_tweenShow.get());
    m_indexPopup = 0;
    RefreshIcon();
}

void CrossPromoPopup::SetCloseButtonScale() {
    platform::SceneNode* close = m_closeButton.Get();
    if (!close) return;
    const float s = m_scaleSize;
    close->Rect().SetLocalScale({s, s, close->Rect().LocalScale().z});
    const PopupIcon* icon = m_icon.Get();
    const float w = icon ? icon->GetScaledWidth() : 0.f;
    const float h = icon ? icon->GetScaledHeight() : 0.f;
    // Beside the picture's upper-right corner, its top level with the picture's, a gap of 10 × s between:
    // a finger aiming at the button never lands on the picture (which opens a link) instead.
    const float half = close->Rect().Size().x * s / 2.f;
    close->Rect().SetAnchoredPosition(
        {w / 2.f + 10.f * s + half, h / 2.f - close->Rect().Size().y * s / 2.f});
}

void CrossPromoPopup::RefreshIcon() {
    if (!m_persister) return;
    const auto& popups = m_persister->StoredData().popups;
    if (popups.empty()) return;
    PopupIcon* icon = m_icon.Get();
    if (!icon) return;
    // Hidden before the lookup, so an entry without a cached sprite leaves no earlier icon on
    // screen.
    icon->Hide();
    const size_t index = m_indexPopup >= 0 && static_cast<size_t>(m_indexPopup) < popups.size()
                             ? static_cast<size_t>(m_indexPopup)
                             : 0;
    const std::string sprite = CrossPromoUtils::CachedSprite(popups[index].img);
    if (sprite.empty()) return;
    icon->SetSpriteAndUrl(sprite, popups[index].url);
    icon->Show();
}

void CrossPromoPopup::Show(int delay) {
    // A request during a countdown is dropped and does not restart it.
    if (m_timer || IsVisible()) return;
    if (delay == 0) {
        Show();
        return;
    }
    m_timer.emplace(delay);
}

void CrossPromoPopup::Show() {
    Node()->SetActive(true);
    if (m_tweenShow) m_tweenShow->Play();
}

void CrossPromoPopup::Hide() {
    // Hiding also cancels a delayed show that is still pending.
    m_timer.reset();
    Node()->SetActive(false);
    if (m_fadeGroup) m_fadeGroup->alpha = 0.f;
}

void CrossPromoPopup::OnClose() {
    Hide();
    AddIndex();
    RefreshIcon();
}

void CrossPromoPopup::AddIndex() {
    const size_t count = m_persister ? m_persister->StoredData().popups.size() : 0;
    ++m_indexPopup;
    // With three entries the index runs 0, 1, 2, 0; with none it stays 0.
    if (count == 0 || static_cast<size_t>(m_indexPopup) >= count) m_indexPopup = 0;
}

void CrossPromoPopup::UpdateView(float dt) {
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        m_timer.reset();
        Show();
    }
    for (Mirovan::Tween::ITween* tween : m_tweens) tween->UpdateTween(dt);
}

}  // namespace CrossPromo
