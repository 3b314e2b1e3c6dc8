// The old place of platform/content/fields.h, for the includes that have not moved with it yet.
#pragma once

#include "platform/content/fields.h"
