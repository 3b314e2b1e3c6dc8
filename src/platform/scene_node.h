// The old place of platform/scene/scene_node.h, for the includes that have not moved with it yet.
#pragma once

#include "platform/scene/scene_node.h"
