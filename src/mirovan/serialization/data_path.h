// Where a persister's file lives: the data folder joined with its name.
#pragma once

#include <string>

namespace Mirovan::Serialization {

// The platform's data folder joined with the file name; the bare name when there is no data folder.
std::string DataFilePath(const std::string& fileName);

}  // namespace Mirovan::Serialization
