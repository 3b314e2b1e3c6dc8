// Finds the cycles of a directed graph of folders: every strongly connected component of more than one
// folder, that is every set of folders in which each reaches each other by includes.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

// Each cycle's folders sorted by name, and the cycles sorted by their first folder. Edges from a folder to
// itself are not cycles.
std::vector<std::vector<std::string>> FolderCycles(const std::map<std::string, std::set<std::string>>& edges);

}  // namespace layers
