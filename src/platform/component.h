// The old place of platform/scene/component.h, for the includes that have not moved with it yet.
#pragma once

#include "platform/scene/component.h"
