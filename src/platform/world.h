// The old place of platform/scene/world.h, for the includes that have not moved with it yet.
#pragma once

#include "platform/scene/world.h"
