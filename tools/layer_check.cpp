// Checks that the includes under src/ follow the layers (see docs/architecture.md): prints every wrong-way
// include, include of a missing file and folder cycle, then a one-line summary, and exits non-zero when there
// is a problem. With --graph it also prints which folders each folder includes.
//   layer_check [--graph] [SRC_ROOT]   (SRC_ROOT defaults to src)
#include <cstdio>
#include <string>

#include "layers/layer_rules.h"

int main(int argc, char** argv) {
    bool graph = false;
    std::string root = "src";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--graph") {
            graph = true;
        } else if (arg.starts_with("-")) {
            std::fprintf(stderr, "usage: layer_check [--graph] [SRC_ROOT]\n");
            return 2;
        } else {
            root = arg;
        }
    }
    const layers::LayerReport report = layers::CheckLayers(root);
    if (graph)
        for (const std::string& line : report.graph) std::printf("%s\n", line.c_str());
    for (const std::string& problem : report.problems) std::printf("%s\n", problem.c_str());
    if (report.problems.empty()) {
        std::printf("layer check: %zu files, %zu includes, no problems\n", report.files, report.includes);
        return 0;
    }
    std::printf("layer check: %zu problem(s) in %zu files, %zu includes\n", report.problems.size(),
                report.files, report.includes);
    return 1;
}
