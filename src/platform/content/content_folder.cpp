#include "platform/content/content_folder.h"

#include <filesystem>

#include "platform/services/bounded_file.h"

namespace platform {

namespace {
constexpr size_t kMaxContentTextBytes = 8 * 1024 * 1024;
}  // namespace

std::optional<std::string> ContentFolder::ReadText(const std::string& path) const {
    // Content paths are relative and stay inside the folder.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return std::nullopt;
    // Only regular files, and none larger than a scene file may be.
    std::string error;
    return ReadBoundedFile(PathOf(path), kMaxContentTextBytes, error);
}

std::string ContentFolder::Locate(const std::string& given) {
    namespace fs = std::filesystem;
    if (!given.empty()) return given;
    std::error_code ec;
    if (fs::is_directory("content/scenes", ec)) return "content";
#ifdef PLAYSET_SOURCE_CONTENT
    return PLAYSET_SOURCE_CONTENT;
#else
    return "content";
#endif
}

}  // namespace platform
