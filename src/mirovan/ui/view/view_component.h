// The base of the scene components a screen manager sets up: screens and navigator buttons.
#pragma once

#include "mirovan/ui/view/view_interfaces.h"
#include "platform/scene/component.h"

namespace Mirovan::UI {

class ViewComponent : public platform::Component, public IViewComponent {};

}  // namespace Mirovan::UI
