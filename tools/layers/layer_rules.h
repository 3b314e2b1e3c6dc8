// Checks a source tree against the layer table: every quoted include must name a file of the tree, in a layer
// its includer may include, and no folders may include one another round in a cycle. Problems are
// human-readable and say what to change; paths read "src/..." whatever folder the tree was read from.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace layers {

struct LayerReport {
    // One entry per problem, in file order, then the cycles. A cycle's entry has several lines: the folders,
    // then one include per edge, so the reader sees where to cut.
    std::vector<std::string> problems;
    // One line per folder: "mirovan/core -> mirovan/generics, platform", or "platform -> (nothing)".
    std::vector<std::string> graph;
    std::size_t files = 0;
    std::size_t includes = 0;
};

LayerReport CheckLayers(const std::filesystem::path& srcRoot);

}  // namespace layers
