// The popup: one big icon and a close button, faded in; every close advances to the next stored popup
// entry, so the entries take turns.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "crosspromo/icon/i_cross_promo_view.h"
#include "crosspromo/icon/popup_icon.h"
#include "mirovan/chrono/timer.h"
#include "mirovan/tween/core/tweens.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"
#include "platform/scene/display.h"

namespace CrossPromo {

class CrossPromoPopup : public platform::Component, public ICrossPromoView {
public:
    platform::CompRef<PopupIcon> m_icon;
    platform::NodeRef m_closeButton;
    float m_scaleSize = 1.f;

    template <class V>
    void Fields(V& f) {
        f("m_icon", m_icon);
        f("m_closeButton", m_closeButton);
        f("m_scaleSize", m_scaleSize);
    }

    bool IsVisible() const override;
    void InitView(CrossPromoPersister* persister, bool hideAdText) override;
    void Show(int delay) override;
    void Hide() override;
    void UpdateView(float dt) override;
    // Pressing the icon opens its link and closes the popup.
    void OnIconPress() override { OnClose(); }

    void OnClose();
    void RefreshIcon();
    void AddIndex();
    void SetCloseButtonScale();
    void Show();

    int IndexPopup() const { return m_indexPopup; }
    bool IsShowPending() const { return m_timer.has_value(); }

private:
    CrossPromoPersister* m_persister = nullptr;
    std::optional<Mirovan::Chrono::Timer> m_timer;
    platform::FadeGroup* m_fadeGroup = nullptr;
    std::vector<Mirovan::Tween::ITween*> m_tweens;
    std::unique_ptr<Mirovan::Tween::CTweenFade> m_tweenShow;
    int m_indexPopup = 0;
};

}  // namespace CrossPromo
