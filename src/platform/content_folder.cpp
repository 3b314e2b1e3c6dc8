/*
 * Reads text files below a content root and refuses relative paths that climb out of it; Locate
 * picks that root when the caller names none.
 */
#include "platform/content_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

std::optional<std::string> ContentFolder::ReadText(const std::string& path) const {
    // Content paths are relative and stay inside the folder.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return std::nullopt;
    std::ifstream in(PathOf(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string ContentFolder::Locate(const std::string& given) {
    namespace fs = std::filesystem;
    if (!given.empty()) return given;
    std::error_code ec;
    // Checked against the working directory, so a run started beside its content uses that before
    // the compiled-in folder.
    if (fs::is_directory("content/scenes", ec)) return "content";
#ifdef PLAYSET_SOURCE_CONTENT
    return PLAYSET_SOURCE_CONTENT;
#else
    return "content";
#endif
}

}  // namespace platform
