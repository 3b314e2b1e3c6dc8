// Checks every scene of the build without running it (or, with --components, lists the component types): the
// build list, each scene file's JSON, component types, fields and references (all that the loader refuses),
// and what loads but would misbehave in play: sprites that are missing or not plain file names, rectangle
// values that are not finite or absurdly large, sibling names that make paths ambiguous, and play objects
// that share an id under one game controller. Sprite files are decoded as the game decodes them, sound
// files go through the checks the game makes before decoding them, and the font list is read as the game
// reads it. Prints every problem and exits non-zero when there is one; it never stops at the
// first, and a file it cannot read is a problem, not a crash.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/component_catalog.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/content/field_json.h"
#include "platform/content/scene_loader.h"
#include "platform/scene/display.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/image_codec.h"
#include "platform/sdl/media_file.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sound_header.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/services/bounded_file.h"
#include "platform/services/image_service.h"
#include "platform/services/log.h"
#include "platform/services/sound.h"

namespace fs = std::filesystem;
using platform::SceneNode;
using platform::Vec2;

namespace {

// Design units: far past any screen, yet a product of a few such values stays inside a float.
constexpr float kMaxRectValue = 1e6f;
constexpr size_t kMaxSpriteNameBytes = 128;

// The game turns only plain names into file paths (see the host's scene source).
bool IsPlainSceneName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// A sprite is addressed by a file name under content/sprites, never a path.
bool IsPlainSpriteName(const std::string& name) {
    if (name.size() > kMaxSpriteNameBytes || name.find("..") != std::string::npos) return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    return true;
}

// The file the game takes for a sprite: the first name that is there at all, as the sprite cache looks.
std::optional<fs::path> SpriteFile(const fs::path& sprites, const std::string& name) {
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        std::error_code ec;
        const fs::path path = sprites / (name + ext);
        if (fs::exists(fs::status(path, ec))) return path;
    }
    return std::nullopt;
}

// What the game would refuse in a sprite file, or empty: the file is decoded as the game decodes it, so
// what only the decoding finds (image data that inflates too far) is found too.
std::string SpriteFileProblem(const fs::path& path) {
    using platform::sdl::SpriteCache;
    std::string bytes, error;
    if (platform::sdl::ReadMediaFile(path.string(), SpriteCache::kMaxFileBytes, bytes, error) ==
        platform::sdl::MediaRead::Ok)
        platform::DecodePicture(bytes, SpriteCache::kMaxSpriteSide, error);
    return error;
}

// Every clip file under content/sounds with the checks the game makes before decoding it: the game loads a
// folder whole, and leaves out what is not a regular file or is refused.
void CheckSounds(const fs::path& sounds, std::vector<std::string>& problems) {
    using platform::sdl::SdlSoundSystem;
    std::error_code ec;
    if (!fs::is_directory(sounds, ec)) return;
    std::vector<fs::path> clips;
    for (fs::recursive_directory_iterator it(sounds, ec), end; !ec && it != end; it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if ((ext == ".wav" || ext == ".ogg") && !it->is_directory(ec)) clips.push_back(it->path());
    }
    std::sort(clips.begin(), clips.end());
    // As the mixer decodes a clip: 44.1 kHz stereo of 16 bits.
    const double maxSeconds =
        static_cast<double>(SdlSoundSystem::kMaxDecodedBytes) / (SdlSoundSystem::kFrequency * 4);
    for (const fs::path& clip : clips) {
        std::string bytes, error;
        if (platform::sdl::ReadMediaFile(clip.string(), SdlSoundSystem::kMaxFileBytes, bytes, error) ==
            platform::sdl::MediaRead::Ok) {
            const auto header = platform::sdl::CheckSoundHeader(bytes, maxSeconds, error);
            if (header && header->dataClaimsMore)
                problems.push_back(
                    platform::ShortWavDataLine(clip.string(), header->dataClaimed, header->dataHeld));
        }
        if (!error.empty())
            problems.push_back(clip.string() + ": " + error + "; the game leaves this clip out");
    }
}

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// One hierarchy of a scene: a root of the file or a template a component holds. `prefix` goes before a
// node's own path in messages ("/Engine#MrvEngine.m_systemTemplates[0]" for a template).
struct Hierarchy {
    const SceneNode* root;
    std::string prefix;
};

class SceneChecker {
public:
    SceneChecker(std::string file, fs::path sprites, std::set<fs::path>& checkedSprites,
                 std::vector<std::string>& problems)
        : m_file(std::move(file)),
          m_sprites(std::move(sprites)),
          m_checkedSprites(checkedSprites),
          m_problems(problems) {}

    void Check(const std::vector<std::unique_ptr<SceneNode>>& roots) {
        std::vector<Hierarchy> pending;
        for (const auto& r : roots) pending.push_back({r.get(), ""});
        CheckSiblings(roots, "");
        // Templates found on the way are checked as hierarchies of their own.
        while (!pending.empty()) {
            Hierarchy h = std::move(pending.back());
            pending.pop_back();
            Walk(h, pending);
        }
    }

private:
    void Problem(const std::string& where, const std::string& field, const std::string& message) {
        std::string line = m_file + ": node " + where;
        if (!field.empty()) line += ": field " + field;
        m_problems.push_back(line + ": " + message);
    }

    // Depth first in sibling order, as the game walks; no recursion.
    void Walk(const Hierarchy& h, std::vector<Hierarchy>& pending) {
        const auto& registry = platform::ComponentRegistry::Global();
        // Each node with the extent bound of its parent (none for the hierarchy's root).
        std::vector<std::pair<const SceneNode*, std::optional<Extent>>> stack{{h.root, std::nullopt}};
        while (!stack.empty()) {
            const auto [nodePtr, parentExtent] = stack.back();
            const SceneNode& node = *nodePtr;
            stack.pop_back();
            const std::string where = h.prefix + node.Path();
            const Extent extent = CheckRect(node, parentExtent, where);
            CheckSprites(node, where);
            CheckSiblings(node.Children(), where);
            for (const auto& c : node.Components()) {
                if (const auto* ctrl = dynamic_cast<const Mirovan::Kivo::KvoGameController*>(c.get()))
                    CheckObjectIds(*ctrl, h.prefix);
                const auto* entry = registry.FindFor(*c);
                if (!entry || !entry->templates) continue;
                entry->templates(*c, [&](const std::string& field, const SceneNode& root) {
                    pending.push_back({&root, where + "#" + entry->name + "." + field});
                });
            }
            const auto& children = node.Children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.emplace_back(it->get(), extent);
        }
    }

    // Bounds (in double) on a node's layout, worked out top-down from the local values alone: the size of
    // its rectangle, its pivot, how much its world transform can stretch a vector, and how far its frame's
    // origin can be from the world origin. When they stay inside a float, so does every world corner.
    struct Extent {
        double size = 0, pivot = 0, stretch = 1, origin = 0;
        bool reported = false;
    };

    static double Max(Vec2 v) { return std::max(std::fabs(double(v.x)), std::fabs(double(v.y))); }

    Extent Bound(const platform::NodeRect& r, const std::optional<Extent>& parent) {
        Extent e;
        // The anchor corners lie within this of the parent's frame origin.
        const double anchors =
            parent ? (parent->pivot + std::max(Max(r.AnchorMin()), Max(r.AnchorMax()))) * parent->size : 0;
        e.size = (parent ? Max(r.AnchorMax() - r.AnchorMin()) * parent->size : 0) + Max(r.SizeDelta());
        e.pivot = Max(r.Pivot());
        const double pivotPoint = anchors + Max(r.AnchoredPosition());
        const double scale = Max(Vec2{r.LocalScale().x, r.LocalScale().y});
        e.stretch = (parent ? parent->stretch : 1) * scale;
        e.origin = parent ? parent->origin + parent->stretch * pivotPoint : pivotPoint;
        e.reported = parent && parent->reported;
        return e;
    }

    Extent CheckRect(const SceneNode& node, const std::optional<Extent>& parent, const std::string& where) {
        const platform::NodeRect& r = node.Rect();
        auto value = [&](const char* field, std::initializer_list<float> values) {
            for (float v : values) {
                if (!std::isfinite(v)) {
                    Problem(where, field, "not a finite number");
                    return;
                }
                if (std::fabs(v) > kMaxRectValue) {
                    Problem(where, field,
                            Number(v) + " is beyond +-" + Number(kMaxRectValue) + " design units");
                    return;
                }
            }
        };
        value("rect.anchorMin", {r.AnchorMin().x, r.AnchorMin().y});
        value("rect.anchorMax", {r.AnchorMax().x, r.AnchorMax().y});
        value("rect.pivot", {r.Pivot().x, r.Pivot().y});
        value("rect.pos", {r.AnchoredPosition().x, r.AnchoredPosition().y});
        value("rect.size", {r.SizeDelta().x, r.SizeDelta().y});
        value("rect.scale", {r.LocalScale().x, r.LocalScale().y, r.LocalScale().z});
        value("rect.rotation", {r.ZRotation()});
        // Values each in range can still multiply past a float down a deep hierarchy; the topmost such
        // node is named, not every one below it.
        Extent e = Bound(r, parent);
        const double corners = e.origin + e.stretch * (1 + e.pivot) * e.size;
        const double limit = std::numeric_limits<float>::max();
        if (!e.reported && !(corners < limit && e.stretch < limit && e.size < limit)) {
            Problem(
                where, "rect",
                "the sizes and scales down to here can multiply past a float (the world rectangle would not "
                "be finite)");
            e.reported = true;
        }
        return e;
    }

    void CheckSprites(const SceneNode& node, const std::string& where) {
        for (const auto* img : node.GetComponents<platform::ImageView>()) {
            if (img->sprite.empty()) continue;
            if (!IsPlainSpriteName(img->sprite))
                Problem(where, "ImageView.sprite",
                        "\"" + platform::Clip(img->sprite) +
                            "\" is not a plain file name (no '/', no '..', at most " +
                            std::to_string(kMaxSpriteNameBytes) + " bytes)");
            else if (const auto file = SpriteFile(m_sprites, img->sprite); !file)
                Problem(where, "ImageView.sprite",
                        "no sprite named \"" + img->sprite + "\" under " + m_sprites.string());
            else if (m_checkedSprites.insert(*file).second)
                // Once per file, however many nodes show it.
                if (const std::string error = SpriteFileProblem(*file); !error.empty())
                    m_problems.push_back(file->string() + ": " + error +
                                         "; the game draws a plain rectangle in its place");
        }
    }

    // A path to a node takes the first child of a name: a second one cannot be reached by path.
    void CheckSiblings(const std::vector<std::unique_ptr<SceneNode>>& siblings, const std::string& parent) {
        std::map<std::string_view, const SceneNode*> seen;
        for (const auto& s : siblings)
            if (!seen.emplace(s->Name(), s.get()).second)
                Problem(parent + "/" + s->Name(), "name",
                        parent.empty()
                            ? "another root of the scene has the same name; a path finds the first"
                            : "another child of " + parent + " has the same name; a path finds the first");
    }

    // The game controller numbers the play objects under its main screen by their node names; a second
    // object of a name is left out of play and saving.
    void CheckObjectIds(const Mirovan::Kivo::KvoGameController& ctrl, const std::string& prefix) {
        const SceneNode* screen = ctrl.m_mainScreen.Get() ? ctrl.m_mainScreen.Get() : ctrl.Node();
        if (!screen) return;
        std::map<std::string, const SceneNode*> first;
        std::vector<const SceneNode*> stack{screen};
        while (!stack.empty()) {
            const SceneNode& node = *stack.back();
            stack.pop_back();
            for (const auto* obj : node.GetComponents<Mirovan::Kivo::KvoObject>()) {
                (void)obj;
                auto [it, fresh] = first.emplace(node.Name(), &node);
                if (!fresh)
                    Problem(prefix + node.Path(), "KvoObject",
                            "play object id \"" + node.Name() + "\" is already used by " + prefix +
                                it->second->Path() + " under the game controller at " + prefix +
                                ctrl.Node()->Path() + "; the game leaves this one out of play and saving");
            }
            const auto& children = node.Children();
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
        }
    }

    std::string m_file;
    fs::path m_sprites;
    std::set<fs::path>& m_checkedSprites;
    std::vector<std::string>& m_problems;
};

// Loads and checks one scene file; every problem goes into the list, nothing escapes.
void CheckScene(const fs::path& file, const fs::path& sprites, std::set<fs::path>& checkedSprites,
                std::vector<std::string>& problems) {
    try {
        platform::SceneLoadResult result = platform::SceneLoader().LoadFile(file.string(), false);
        for (const auto& issue : result.issues) problems.push_back(issue.ToString());
        SceneChecker(file.string(), sprites, checkedSprites, problems).Check(result.roots);
    } catch (const std::exception& e) {
        problems.push_back(file.string() + ": cannot be checked (" + e.what() + ")");
    }
}

}  // namespace

// A field's value as a scene file writes it, for the reference: enumerations by name, long values cut.
std::string DefaultText(const platform::OrderedJson& value, const std::string& type) {
    static const std::string kOneOf = "one of ";
    if (value.is_number_integer() && type.rfind(kOneOf, 0) == 0) {
        std::vector<std::string> names;
        for (size_t at = kOneOf.size(), next; at <= type.size(); at = next + 3) {
            next = std::min(type.find(" / ", at), type.size());
            names.push_back(type.substr(at, next - at));
        }
        const auto index = value.get<long long>();
        if (index >= 0 && static_cast<size_t>(index) < names.size())
            return "`\"" + names[static_cast<size_t>(index)] + "\"`";
    }
    std::string text = value.is_null() ? std::string("none") : value.dump();
    constexpr size_t kMaxDefault = 60;
    if (text.size() > kMaxDefault) text = text.substr(0, kMaxDefault - 3) + "...";
    return "`" + text + "`";
}

// A table cell: pipes would end the cell.
std::string Cell(std::string text) {
    for (size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2))
        text.replace(at, 1, "\\|");
    return text;
}

// Prints every registered component type with its fields, as docs/components.md: a table of the types,
// then each type's fields in declaration order with what they hold and their value when left out.
int PrintComponentReference() {
    const auto& registry = platform::ComponentRegistry::Global();
    std::printf(
        "# Component types\n\nEvery type a scene file may name, with its fields in declaration order.\n"
        "Generated by `scene_validator --components`.\n\n| type | fields |\n|---|---|\n");
    for (const std::string& name : registry.Names()) {
        std::string fields;
        for (const std::string& f : registry.Find(name)->fieldNames)
            fields += (fields.empty() ? "`" : ", `") + f + "`";
        std::printf("| `%s` | %s |\n", name.c_str(), fields.empty() ? "none" : fields.c_str());
    }
    std::printf(
        "\n## Fields\n\nWhat each field holds and its value when a scene file leaves it out. Paths name a "
        "node from the scene root (\"/Canvas/Room\") or from the component's own node (\"Picture/Off\"); a "
        "component path may end in \"#Type\". Colours are \"#RRGGBBAA\" texts or [r, g, b, a] lists.\n");
    for (const std::string& name : registry.Names()) {
        const platform::ComponentRegistry::Entry* entry = registry.Find(name);
        if (entry->fieldNames.empty()) continue;
        platform::OrderedJson defaults;
        if (entry->write) {
            const std::unique_ptr<platform::Component> fresh = entry->create();
            defaults = entry->write(*fresh);
        }
        std::printf("\n### `%s`\n\n| field | type | default |\n|---|---|---|\n", name.c_str());
        for (size_t i = 0; i < entry->fieldNames.size(); ++i) {
            const std::string& field = entry->fieldNames[i];
            const std::string type = i < entry->fieldTypes.size() ? entry->fieldTypes[i] : "";
            const auto it = defaults.is_object() ? defaults.find(field) : defaults.end();
            const std::string value =
                defaults.is_object() && it != defaults.end() ? DefaultText(*it, type) : "none";
            std::printf("| `%s` | %s | %s |\n", field.c_str(), Cell(type).c_str(), Cell(value).c_str());
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    // The loader's own error lines are collected, not printed twice; the build list's reasons are kept.
    std::vector<std::string> logged;
    bool keepLog = false;
    platform::Log::SetSink([&](platform::LogLevel level, const std::string& line) {
        if (keepLog && level == platform::LogLevel::Error) logged.push_back(line);
    });
    Luntor::Kivo::RegisterAllComponents();
    if (argc > 1 && std::string(argv[1]) == "--components") return PrintComponentReference();
    const fs::path content = argc > 1 ? fs::path(argv[1]) : fs::path("content");

    std::vector<std::string> problems;
    const fs::path buildFile = content / "scenes" / "build.json";
    keepLog = true;
    const std::vector<std::string> scenes = platform::ReadBuildList(buildFile.string());
    keepLog = false;
    for (auto& line : logged) problems.push_back(std::move(line));
    if (scenes.empty())
        problems.push_back(buildFile.string() + ": no scenes (missing, malformed or empty build list)");
    std::set<fs::path> checkedSprites;
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string& name = scenes[i];
        if (!IsPlainSceneName(name)) {
            problems.push_back(
                buildFile.string() + ": field scenes[" + std::to_string(i) + "]: \"" + platform::Clip(name) +
                "\" is not a plain scene name (letters, digits, '_', '-', '.', no leading '.')");
            continue;
        }
        CheckScene(content / "scenes" / (name + ".json"), content / "sprites", checkedSprites, problems);
    }
    CheckSounds(content / "sounds", problems);
    // The font list is read like the other content texts; without it the game takes its built-in fonts.
    const fs::path fonts = content / "fonts.json";
    std::error_code ec;
    std::string error;
    if (fs::exists(fs::status(fonts, ec))) {
        if (!platform::ReadBoundedFile(fonts.string(), platform::sdl::FontSet::kMaxFontsFileBytes, error)) {
            problems.push_back(fonts.string() + ": " + error + "; the game uses the built-in font list");
        } else {
            // Read as the game reads it: what it refuses in the list is logged, and collected here.
            logged.clear();
            keepLog = true;
            const platform::sdl::FontSet fontSet(content.string());
            keepLog = false;
            for (auto& line : logged) problems.push_back(std::move(line));
        }
    }
    for (const auto& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) {
        std::printf("scene validator: %zu scene(s) checked, no problems\n", scenes.size());
        return 0;
    }
    std::printf("scene validator: %zu problem(s)\n", problems.size());
    return 1;
}
