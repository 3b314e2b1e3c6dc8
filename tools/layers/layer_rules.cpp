/*
 * Walks the scanned files once, resolving each quoted include to a path below the root and putting
 * it through three tests in turn: the file exists, its layer is allowed, and its part of platform/
 * comes early enough. The same walk builds a graph of folders, which afterwards yields the cycles
 * and the report's folder lines. Layers and parts come from the layer table as names with a
 * trailing slash, while graph folders have none. Problems are gathered rather than thrown, so one
 * bad include does not hide the next.
 */
#include "layers/layer_rules.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "layers/folder_cycles.h"
#include "layers/include_scan.h"
#include "layers/layer_table.h"

namespace layers {

namespace fs = std::filesystem;

namespace {

// The folder of a path below src/; "." for src/ itself (main.cpp's).
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string Listed(const std::vector<std::string>& names, const std::string& none) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? none : text;
}

// The file an include names, as a path below root, looked for the way the compiler does: beside the including
// file first, then from the top of src/. Empty when neither is a file of the tree.
std::string Resolve(const fs::path& root, const std::string& includer, const std::string& target) {
    // Both candidates stay relative to root and are normalised, so one file has one spelling for
    // the layer prefixes and folder names to match: "../input/y.h" in platform/sdl/x.cpp becomes
    // "platform/input/y.h". Absolute paths and those still climbing out with ".." are passed over.
    for (const fs::path& candidate : {fs::path(includer).parent_path() / target, fs::path(target)}) {
        const fs::path path = candidate.lexically_normal();
        const std::string text = path.generic_string();
        if (path.is_absolute() || text == ".." || text.starts_with("../")) continue;
        if (fs::is_regular_file(root / path)) return text;
    }
    return "";
}

// The backend case comes first because its advice differs: the way out is another interface, not a
// moved type.
std::string DirectionProblem(const std::string& where, const std::string& from, const std::string& to) {
    if (IsBackend(to))
        return where + ": " + to + " is a backend, included only by itself and main.cpp, not by " + from +
               "; talk to the platform's own interfaces (platform/, platform/input/) instead";
    return where + ": " + from + " may not include " + to +
           " (allowed: " + Listed(AllowedFrom(from), "nothing outside its own folder") +
           "); move the shared type down or invert the dependency";
}

}  // namespace

LayerReport CheckLayers(const fs::path& srcRoot) {
    LayerReport report;
    // Ends here with zero files, so a mistyped root shows as a problem instead of an empty tree
    // that passes.
    if (!fs::is_directory(srcRoot)) {
        report.problems.push_back(srcRoot.string() + ": no such folder");
        return report;
    }
    std::map<std::string, std::set<std::string>> edges;
    // The first include seen along each edge between two folders, to show where a cycle can be cut.
    std::map<std::pair<std::string, std::string>, std::string> firstInclude;
    const std::vector<SourceFile> files = ScanSources(srcRoot);
    report.files = files.size();
    for (const SourceFile& file : files) {
        const std::string layer = LayerOf(file.path);
        const std::string folder = FolderOf(file.path);
        // Indexing alone creates the entry, so a folder that includes nothing still gets its
        // "(nothing)" line.
        edges[folder];
        if (layer.empty())
            report.problems.push_back("src/" + file.path + ": in no layer (" +
                                      (folder == "." ? "only main.cpp lives at the top of src/"
                                                     : folder + "/ is no folder of the layer table") +
                                      "); move the file into a layer's folder");
        for (const Include& include : file.includes) {
            // Counted before resolving, so includes of missing files are in the total too.
            ++report.includes;
            const std::string where = "src/" + file.path + ":" + std::to_string(include.line) +
                                      " includes \"" + include.target + "\"";
            const std::string resolved = Resolve(srcRoot, file.path, include.target);
            if (resolved.empty()) {
                report.problems.push_back(where +
                                          ": no such file under src/ (looked beside the file and from " +
                                          "the top of src/); fix the path or add the file");
                continue;
            }
            const std::string targetFolder = FolderOf(resolved);
            edges[targetFolder];
            // The edge is recorded before the layer rules are applied, so forbidden includes and
            // files in no layer still count towards cycles. insert reports true just the first
            // time, which keeps the earliest include as the example.
            if (targetFolder != folder && edges[folder].insert(targetFolder).second)
                firstInclude[{folder, targetFolder}] = where;
            // A file in no layer is reported once, above; its includes and includers are not judged.
            const std::string targetLayer = LayerOf(resolved);
            if (layer.empty() || targetLayer.empty()) continue;
            if (!MayInclude(layer, targetLayer)) {
                report.problems.push_back(DirectionProblem(where, layer, targetLayer));
                continue;
            }
            const std::string part = PartOf(file.path);
            const std::string targetPart = PartOf(resolved);
            // Two parts of platform/ share one layer, so MayInclude has already accepted them and
            // their order is judged here. For platform/scene/ the list below is base and services,
            // so including platform/content/ is a problem.
            if (part.empty() || targetPart.empty() || part == targetPart) continue;
            const std::vector<std::string> below = PartsBefore(part);
            if (std::find(below.begin(), below.end(), targetPart) == below.end())
                report.problems.push_back(where + ": " + part + " may not include " + targetPart +
                                          " (allowed: " + Listed(below, "nothing outside its own folder") +
                                          "); move the shared type down or invert the dependency");
        }
    }
    for (const std::vector<std::string>& cycle : FolderCycles(edges)) {
        std::string text = "folder cycle among " + Listed(cycle, "") +
                           ": they include one another round; cut one of these includes (move the shared "
                           "type down or invert the dependency) so the folders depend one way only:";
        const std::set<std::string> members(cycle.begin(), cycle.end());
        // Edges that leave the cycle are skipped, since cutting them would not break it.
        for (const std::string& from : cycle)
            for (const std::string& to : edges[from])
                if (members.contains(to))
                    text += "\n  " + from + " -> " + to + ": " + firstInclude[{from, to}];
        report.problems.push_back(text);
    }
    for (const auto& [folder, targets] : edges)
        report.graph.push_back(folder + " -> " +
                               Listed(std::vector<std::string>(targets.begin(), targets.end()), "(nothing)"));
    return report;
}

}  // namespace layers
