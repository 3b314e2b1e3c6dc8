// The banner strip: lies just outside one screen edge while hidden and slides 100 units in when shown,
// with one icon per stored banner entry spread evenly along it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "crosspromo/icon/banner_icon.h"
#include "crosspromo/icon/i_cross_promo_view.h"
#include "mirovan/chrono/timer.h"
#include "mirovan/tween/core/tweens.h"
#include "platform/base/enum_names.h"
#include "platform/base/math.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"

namespace CrossPromo {

class CrossPromoBanner : public platform::Component, public ICrossPromoView {
public:
    // A new edge needs its name in the list below the class and a case in both InitPosition and
    // RepositionIcons.
    enum class Position : int32_t { top = 0, bottom = 1, left = 2, right = 3 };

    Position m_position = Position::bottom;
    // Icon i shows banner entry i, and entries beyond the last icon are not shown. Empty
    // references are skipped.
    std::vector<platform::CompRef<BannerIcon>> m_icons;
    float m_scaleSize = 1.f;
    // Distance from the outer edge to the icons before scaling: 10 at a scale of 0.5 leaves 5.
    float m_offset = 0.f;

    template <class V>
    void Fields(V& f) {
        f("m_position", m_position);
        f("m_icons", m_icons);
        f("m_scaleSize", m_scaleSize);
        f("m_offset", m_offset);
    }

    // RepositionIcons uses half of this as a plain 50, so the two have to change together.
    static constexpr float m_viewThick = 100.f;

    bool IsVisible() const override;
    void InitView(CrossPromoPersister* persister, bool hideAdText) override;
    void Show(int delay) override;
    void Hide() override;
    void UpdateView(float dt) override;
    void OnIconPress() override {}

    void InitPosition();
    float GetWidth() const;
    float GetHeight() const;
    void RefreshIcons();
    // At once, whether shown already or not.
    void Show();
    void InitIcons(bool hideAdText);
    void RepositionIcons(Position position);

private:
    platform::SceneNode* m_nodeRect = nullptr;
    // Not owned; when null, every icon stays hidden.
    CrossPromoPersister* m_persister = nullptr;
    // Set only while a delayed Show is waiting.
    std::optional<Mirovan::Chrono::Timer> m_timer;
    platform::Vec2 m_showPos;
    platform::Vec2 m_hidePos;
    // Borrowed pointers; m_tweenShow owns the tween and must outlive their use.
    std::vector<Mirovan::Tween::ITween*> m_tweens;
    std::unique_ptr<Mirovan::Tween::CTweenMove> m_tweenShow;
};

PLATFORM_ENUM_NAMES(CrossPromoBanner::Position, "top", "bottom", "left", "right")

}  // namespace CrossPromo
