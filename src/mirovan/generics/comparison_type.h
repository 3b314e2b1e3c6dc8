// How a configured pattern is matched against a text (an event name, a collider id): used by event
// receivers and collision triggers through StringExt::Matches. Scene files may name the values.
#pragma once

#include <cstdint>

#include "platform/base/enum_names.h"

namespace Mirovan {

enum class ComparisonType : int32_t { Match = 0, Contain = 1, StartsWith = 2, EndsWith = 3, NotEqual = 4 };
PLATFORM_ENUM_NAMES(ComparisonType, "Match", "Contain", "StartsWith", "EndsWith", "NotEqual")

}  // namespace Mirovan
