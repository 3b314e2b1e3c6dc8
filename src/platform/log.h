// The old place of platform/services/log.h, for the includes that have not moved with it yet.
#pragma once

#include "platform/services/log.h"
