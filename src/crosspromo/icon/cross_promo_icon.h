// One icon of a cross-promotion view: shows a cached picture and opens its link when pressed. The view
// that owns it sets it up (InitCrossPromoIcon) and gives it a picture and a link.
#pragma once

#include <string>

#include "platform/content/fields.h"
#include "platform/scene/component.h"
#include "platform/scene/display.h"

namespace CrossPromo {

class ICrossPromoView;

class CrossPromoIcon : public platform::Component {
public:
    platform::CompRef<platform::ImageView> m_image;
    // The node whose tween behaviours animate the icon.
    platform::NodeRef m_placeHolder;

    template <class V>
    void Fields(V& f) {
        f("m_image", m_image);
        f("m_placeHolder", m_placeHolder);
    }

    virtual void InitCrossPromoIcon(ICrossPromoView* controller, float scaleSize, bool hideAdText);
    // The icon's press: opens its link (only http or https) and tells the view.
    virtual void OnPress();

    void SetSpriteAndUrl(const std::string& sprite, const std::string& url);
    void Hide();
    void Show();
    bool IsShown() const;
    float GetWidth() const;
    float GetHeight() const;
    float GetScaledWidth() const { return GetWidth() * m_scaleSize; }
    float GetScaledHeight() const { return GetHeight() * m_scaleSize; }
    void InitScaleSize(float scale);
    const std::string& Url() const { return m_url; }

protected:
    ICrossPromoView* m_controller = nullptr;
    platform::SceneNode* m_rect = nullptr;
    float m_scaleSize = 1.f;
    std::string m_url;
};

}  // namespace CrossPromo
