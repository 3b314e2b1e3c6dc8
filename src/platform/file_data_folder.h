// The old place of platform/services/file_data_folder.h, for the includes that have not moved with it yet.
#pragma once

#include "platform/services/file_data_folder.h"
