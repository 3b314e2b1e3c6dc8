// The small record the serializer's tests save and load, and the plain file helpers they check the disk
// with (shared by the serializer's tests of one folder).
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace serialization_test {

struct Settings {
    std::string m_language = "en";
    int m_level = 0;
    template <class V>
    void Fields(V& f) {
        f("m_language", m_language);
        f("m_level", m_level);
    }
};

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// The names in the folder, sorted.
inline std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace serialization_test
