#include "crosspromo/icon/cross_promo_icon.h"

#include "crosspromo/icon/i_cross_promo_view.h"
#include "mirovan/core/engine.h"
#include "platform/input/pointer_trigger.h"
#include "platform/scene/scene_node.h"
#include "platform/services/curl_web_requests.h"
#include "platform/services/log.h"

namespace CrossPromo {

void CrossPromoIcon::InitCrossPromoIcon(ICrossPromoView* controller, float scaleSize, bool) {
    m_url.clear();
    m_controller = controller;
    m_rect = Node();
    InitScaleSize(scaleSize);
    // The trigger is on the icon's own node, so it never outlives the icon.
    auto* trigger = m_rect->GetComponent<platform::PointerTrigger>();
    if (!trigger) trigger = m_rect->AddComponent<platform::PointerTrigger>();
    trigger->RemoveListener(platform::PointerEventKind::PointerClick, this);
    trigger->AddListener(platform::PointerEventKind::PointerClick, this,
                         [this](const platform::PointerInfo&) { OnPress(); });
}

void CrossPromoIcon::OnPress() {
    if (!m_url.empty()) {
        // A feed from outside names the link: only a web page or store page is opened, never a file or
        // a program.
        if (platform::IsWebUrl(m_url))
            Mirovan::Core::MrvEngine::OpenURLiOS(m_url);
        else
            platform::Log::Warning("cross promo : link refused (not http or https): " + m_url);
    }
    if (m_controller) m_controller->OnIconPress();
}

void CrossPromoIcon::SetSpriteAndUrl(const std::string& sprite, const std::string& url) {
    if (platform::ImageView* image = m_image.Get()) image->sprite = sprite;
    m_url = url;
}

void CrossPromoIcon::Hide() {
    Node()->SetActive(false);
}

void CrossPromoIcon::Show() {
    Node()->SetActive(true);
}

bool CrossPromoIcon::IsShown() const {
    return Node()->ActiveSelf();
}

float CrossPromoIcon::GetWidth() const {
    return Node()->Rect().Size().x;
}

float CrossPromoIcon::GetHeight() const {
    return Node()->Rect().Size().y;
}

void CrossPromoIcon::InitScaleSize(float scale) {
    m_scaleSize = scale;
    Node()->Rect().SetLocalScale({scale, scale, Node()->Rect().LocalScale().z});
}

}  // namespace CrossPromo
