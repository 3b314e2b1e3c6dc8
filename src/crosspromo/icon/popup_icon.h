// The popup's one large icon: a cross-promotion icon with nothing of its own.
#pragma once

#include "crosspromo/icon/cross_promo_icon.h"

namespace CrossPromo {

class PopupIcon : public CrossPromoIcon {};

}  // namespace CrossPromo
