#include "layers/layer_table.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace layers {

namespace {

using Row = std::pair<std::string, std::vector<std::string>>;

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What each layer may include directly, row by row as the layer table in docs/architecture.md
// ("Allowed includes") has it.
// Choices where the table leaves room, taken on the strict side:
// - "mirovan/ui/ may include the above" is the previous row's list (generics/, chrono/, helpers/, core/,
//   platform/), without serialization/, which that row grants to locale/ alone.
// - crosspromo/, privacypolicy/ and rategame/ include neither app/ nor one another; only app/ includes them.
//   A need for more is a change to this table, made on purpose.
// - main.cpp reaches the rest through app/.
const std::vector<Row>& DirectRows() {
    static const std::vector<Row> rows = [] {
        const std::vector<std::string> fourBelow = {"mirovan/generics/", "mirovan/chrono/",
                                                    "mirovan/helpers/", "mirovan/core/"};
        const std::vector<std::string> fourAndPlatform = Join(fourBelow, {"platform/"});
        const std::vector<std::string> everyOtherMirovan = Join(
            fourBelow,
            {"mirovan/tween/", "mirovan/audio/", "mirovan/serialization/", "mirovan/locale/", "mirovan/ui/"});
        const std::vector<std::string> everyMirovan = Join(everyOtherMirovan, {"mirovan/kivo/"});
        const std::vector<std::string> appBase = Join(everyMirovan, {"platform/", "platform/input/"});
        return std::vector<Row>{
            {"platform/", {}},
            {"platform/input/", {"platform/"}},
            {"platform/headless/", {"platform/", "platform/input/"}},
            {"platform/sdl/", {"platform/", "platform/input/"}},
            // The browser build's frames and data folder, around the SDL window backend.
            {"platform/web/", {"platform/", "platform/input/", "platform/sdl/"}},
            {"mirovan/generics/", {"platform/"}},
            {"mirovan/chrono/", {"mirovan/generics/", "platform/"}},
            {"mirovan/helpers/", {"mirovan/generics/", "platform/"}},
            {"mirovan/core/", {"mirovan/generics/", "platform/", "mirovan/chrono/", "mirovan/helpers/"}},
            {"mirovan/tween/", fourAndPlatform},
            {"mirovan/audio/", fourAndPlatform},
            {"mirovan/serialization/", fourAndPlatform},
            {"mirovan/locale/", Join(fourAndPlatform, {"mirovan/serialization/"})},
            {"mirovan/ui/", Join(fourAndPlatform, {"mirovan/tween/", "mirovan/audio/", "platform/input/"})},
            {"mirovan/kivo/", Join(everyOtherMirovan, {"platform/", "platform/input/"})},
            {"app/", Join(appBase, {"crosspromo/", "privacypolicy/", "rategame/"})},
            {"crosspromo/", appBase},
            {"privacypolicy/", appBase},
            {"rategame/", appBase},
            {"main.cpp", {"app/", "platform/", "platform/headless/", "platform/sdl/", "platform/web/"}},
        };
    }();
    return rows;
}

// The table closed over itself: a layer may include what the layers it includes may include.
const std::map<std::string, std::vector<std::string>>& Closed() {
    static const std::map<std::string, std::vector<std::string>> closed = [] {
        std::map<std::string, std::vector<std::string>> direct(DirectRows().begin(), DirectRows().end());
        std::map<std::string, std::vector<std::string>> result;
        for (const auto& [layer, targets] : DirectRows()) {
            std::set<std::string> reached;
            std::vector<std::string> pending = targets;
            while (!pending.empty()) {
                const std::string next = pending.back();
                pending.pop_back();
                if (!reached.insert(next).second) continue;
                pending.insert(pending.end(), direct[next].begin(), direct[next].end());
            }
            std::vector<std::string>& allowed = result[layer];
            for (const auto& [other, unused] : DirectRows())
                if (other != layer && reached.contains(other)) allowed.push_back(other);
        }
        return result;
    }();
    return closed;
}

}  // namespace

std::string LayerOf(const std::string& relativePath) {
    if (relativePath == "main.cpp") return "main.cpp";
    std::string best;
    for (const auto& [layer, unused] : DirectRows())
        if (layer.back() == '/' && relativePath.starts_with(layer) && layer.size() > best.size())
            best = layer;
    return best;
}

const std::vector<std::string>& AllowedFrom(const std::string& from) {
    static const std::vector<std::string> none;
    const auto it = Closed().find(from);
    return it == Closed().end() ? none : it->second;
}

bool MayInclude(const std::string& from, const std::string& to) {
    if (from == to) return true;
    const std::vector<std::string>& allowed = AllowedFrom(from);
    return std::find(allowed.begin(), allowed.end(), to) != allowed.end();
}

const std::vector<std::string>& PlatformParts() {
    static const std::vector<std::string> parts = {"platform/base/", "platform/services/", "platform/scene/",
                                                   "platform/content/"};
    return parts;
}

std::string PartOf(const std::string& relativePath) {
    for (const std::string& part : PlatformParts())
        if (relativePath.starts_with(part)) return part;
    return "";
}

std::vector<std::string> PartsBefore(const std::string& part) {
    const std::vector<std::string>& parts = PlatformParts();
    const auto it = std::find(parts.begin(), parts.end(), part);
    return std::vector<std::string>(parts.begin(), it);
}

bool IsBackend(const std::string& layer) {
    return layer == "platform/headless/" || layer == "platform/sdl/" || layer == "platform/web/";
}

}  // namespace layers
