// The old place of platform/services/services.h, for the includes that have not moved with it yet.
#pragma once

#include "platform/services/services.h"
