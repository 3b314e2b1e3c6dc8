// The old place of platform/scene/display.h, for the includes that have not moved with it yet.
#pragma once

#include "platform/scene/display.h"
