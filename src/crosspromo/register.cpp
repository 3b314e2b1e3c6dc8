/*
 * Binds each cross-promotion component class to the name under which scene files refer to it.
 */
#include "crosspromo/register.h"

#include "crosspromo/cross_promo_manager.h"
#include "crosspromo/feed/cross_promo_persister.h"
#include "crosspromo/icon/banner_icon.h"
#include "crosspromo/icon/popup_icon.h"
#include "crosspromo/view/cross_promo_banner.h"
#include "crosspromo/view/cross_promo_popup.h"

namespace CrossPromo {
void RegisterCrossPromoComponents(platform::ComponentRegistry& registry) {
    // The strings are the link to the scenes: if a class is renamed, its string has to stay, or
    // scenes using it no longer find the component.
    registry.Register<CrossPromoManager>("CrossPromoManager");
    registry.Register<CrossPromoPersister>("CrossPromoPersister");
    registry.Register<CrossPromoBanner>("CrossPromoBanner");
    registry.Register<CrossPromoPopup>("CrossPromoPopup");
    registry.Register<BannerIcon>("BannerIcon");
    registry.Register<PopupIcon>("PopupIcon");
}
}  // namespace CrossPromo
