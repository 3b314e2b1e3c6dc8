/*
 * Finds the groups of folders that reach each other in one depth-first walk. FolderCycles builds a
 * temporary Components, whose constructor calls Visit for each folder not yet numbered; the
 * numbers, low marks and stack are shared by the whole walk. Finished groups collect in cycles,
 * which FolderCycles then sorts.
 */
#include "layers/folder_cycles.h"

#include <algorithm>

namespace layers {

namespace {

// Tarjan's algorithm; the graph is a few dozen folders, so recursion stays shallow.
class Components {
public:
    explicit Components(const std::map<std::string, std::set<std::string>>& edges) : edges_(edges) {
        for (const auto& [folder, targets] : edges_)
            if (!index_.contains(folder)) Visit(folder);
    }

    std::vector<std::vector<std::string>> cycles;

private:
    void Visit(const std::string& folder) {
        index_[folder] = low_[folder] = next_++;
        stack_.push_back(folder);
        onStack_.insert(folder);
        // A folder that is only a target may have no entry; it is then a group of its own.
        if (const auto it = edges_.find(folder); it != edges_.end()) {
            for (const std::string& target : it->second) {
                if (!index_.contains(target)) {
                    Visit(target);
                    low_[folder] = std::min(low_[folder], low_[target]);
                } else if (onStack_.contains(target)) {
                    // A target already off the stack belongs to a finished group and must not
                    // lower the mark.
                    low_[folder] = std::min(low_[folder], index_[target]);
                }
            }
        }
        // For a -> b -> a, a gets 0 and b gets 1; b's mark drops to 0, so b returns here and a
        // pops both.
        if (low_[folder] != index_[folder]) return;
        std::vector<std::string> component;
        std::string member;
        do {
            member = stack_.back();
            stack_.pop_back();
            onStack_.erase(member);
            component.push_back(member);
        } while (member != folder);
        if (component.size() > 1) {
            std::sort(component.begin(), component.end());
            cycles.push_back(component);
        }
    }

    const std::map<std::string, std::set<std::string>>& edges_;
    std::map<std::string, int> index_;
    std::map<std::string, int> low_;
    std::vector<std::string> stack_;
    std::set<std::string> onStack_;
    int next_ = 0;
};

}  // namespace

std::vector<std::vector<std::string>> FolderCycles(
    const std::map<std::string, std::set<std::string>>& edges) {
    std::vector<std::vector<std::string>> cycles = Components(edges).cycles;
    std::sort(cycles.begin(), cycles.end());
    return cycles;
}

}  // namespace layers
