// Reads the quoted includes of the C++ sources under a folder: each file's path (relative to the folder, with
// '/') and every `#include "..."` with its line, skipping ones inside comments and string literals. Angle
// includes are the standard library's and third parties', and are left out.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

struct Include {
    int line = 0;
    std::string target;  // as written between the quotes
};

struct SourceFile {
    std::string path;
    std::vector<Include> includes;
};

// The quoted includes of one file's text, in order.
std::vector<Include> QuotedIncludes(std::string_view text);

// Every .h/.hpp/.inl/.cpp/.cc file under root, sorted by path. A file that cannot be read is listed with no
// includes.
std::vector<SourceFile> ScanSources(const std::filesystem::path& root);

}  // namespace layers
