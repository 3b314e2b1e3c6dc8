/*
 * Adds a slash between root and name only when the root lacks one: "data" and "data/" both give
 * "data/a.json" for "a.json".
 */
#include "mirovan/serialization/data_path.h"

#include "platform/services/services.h"

namespace Mirovan::Serialization {

std::string DataFilePath(const std::string& fileName) {
    platform::IDataFolder* folder = platform::Services::Get().dataFolder;
    std::string root = folder ? folder->Root() : std::string();
    if (root.empty()) return fileName;
    if (root.back() != '/') root += '/';
    return root + fileName;
}

}  // namespace Mirovan::Serialization
