/*
 * Keeps the table of component types and uses it to create components, correct bad field values,
 * find what references point to and copy node trees. One map holds the entries by name, a second
 * leads from a C++ type to that name, so a lookup by type goes through both. A type has to be
 * registered before its check can be set or a component of it created or copied. Copying first
 * builds the new nodes with default components while noting which original became which copy, then
 * fills the fields from those notes. Instantiate puts such a copy under a parent.
 */
#include "platform/content/component_registry.h"

#include <cmath>

#include "platform/scene/ambient_rest.h"
#include "platform/scene/display.h"
#include "platform/services/log.h"

namespace platform {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

// The pointer stays good while other types are registered, since std::map does not move its
// elements.
const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& name) const {
    auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : &it->second;
}

// Matches the exact type only: a class derived from a registered one is not found through its
// base.
const ComponentRegistry::Entry* ComponentRegistry::FindByType(const std::type_info& type) const {
    auto it = m_byType.find(std::type_index(type));
    return it == m_byType.end() ? nullptr : Find(it->second);
}

const ComponentRegistry::Entry* ComponentRegistry::FindFor(const Component& component) const {
    // Taken by reference: typeid of a dereferencing call draws a warning that the call is evaluated.
    return FindByType(typeid(component));
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : m_entries) out.push_back(k);
    return out;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    const Entry* e = Find(name);
    if (!e) return nullptr;
    auto c = e->create();
    // The name is stamped here so that ComponentTypeName can answer for this component without a
    // lookup by type.
    c->m_typeName = name;
    return c;
}

// Does nothing for an unknown name, so it has to follow Register. A second call replaces the
// earlier check.
void ComponentRegistry::SetCheck(const std::string& name,
                                 std::function<void(Component&, FieldReadContext&)> check) {
    auto it = m_entries.find(name);
    if (it != m_entries.end()) it->second.check = std::move(check);
}

namespace {

// The canvas the renderer lays out is sized from the reference resolution: a zero, negative, huge or
// non-finite side would ask it for an impossible canvas.
void CheckScreenScaler(Component& c, FieldReadContext& ctx) {
    // The cast is unchecked: it holds because the check is set under the name this type is
    // registered with. The same goes for the checks below.
    auto& scaler = static_cast<ScreenScaler&>(c);
    const Vec2 r = scaler.referenceResolution;
    auto fits = [](float side) {
        // Both limits are allowed: 1 and 16384 pass, 0.5 and NaN do not.
        return std::isfinite(side) && side >= kMinReferenceSide && side <= kMaxReferenceSide;
    };
    if (fits(r.x) && fits(r.y)) return;
    // One bad side resets both: 1920 x 0 loses its 1920 too, so the default's proportions stay
    // together.
    scaler.referenceResolution = ScreenScaler{}.referenceResolution;
    ctx.Issue("referenceResolution",
              "each side is " + std::to_string(static_cast<int>(kMinReferenceSide)) + ".." +
                  std::to_string(static_cast<int>(kMaxReferenceSide)) + " design units; using " +
                  std::to_string(static_cast<int>(scaler.referenceResolution.x)) + " x " +
                  std::to_string(static_cast<int>(scaler.referenceResolution.y)));
}

// A size of zero or less draws nothing at all: the text would be missing without a word.
void CheckTextLabel(Component& c, FieldReadContext& ctx) {
    auto& label = static_cast<TextLabel&>(c);
    // NaN fails this comparison as well and gets the default.
    if (label.fontSize > 0.f) return;
    label.fontSize = TextLabel{}.fontSize;
    ctx.Issue("fontSize", "a text's size is above 0 design units; using " +
                              std::to_string(static_cast<int>(label.fontSize)));
}

// A quiet time below 0 (or not a number) would read as "never" or "at once" without saying so.
void CheckSceneRest(Component& c, FieldReadContext& ctx) {
    auto& rest = static_cast<SceneRest&>(c);
    // Zero is a valid setting and is kept; -1, NaN and infinity are replaced.
    if (std::isfinite(rest.quietTime) && rest.quietTime >= 0.f) return;
    rest.quietTime = AmbientRest::kDefaultQuietTime;
    ctx.Issue("quietTime", "the quiet time is 0 (never rest) or more seconds; using " +
                               std::to_string(static_cast<int>(rest.quietTime)));
}

}  // namespace

// May run again on the same registry: Register returns early for a known pair of type and name,
// and SetCheck stores the same function again.
void RegisterDisplayComponents(ComponentRegistry& registry) {
    registry.Register<ImageView>("ImageView");
    registry.Register<FadeGroup>("FadeGroup");
    registry.Register<TextLabel>("TextLabel");
    registry.SetCheck("TextLabel", CheckTextLabel);
    registry.Register<ScreenScaler>("ScreenScaler");
    registry.SetCheck("ScreenScaler", CheckScreenScaler);
    registry.Register<ClipMask>("ClipMask");
    registry.Register<SceneRest>("SceneRest");
    registry.SetCheck("SceneRest", CheckSceneRest);
}

namespace detail {

// Components made by Create carry their name; others are looked up by type in the global registry,
// whichever registry the caller works with. The result is a reference, so the empty name for an
// unregistered type has to be static.
const std::string& ComponentTypeName(const Component& c) {
    if (!c.TypeName().empty()) return c.TypeName();
    static const std::string kNone;
    const auto* e = ComponentRegistry::Global().FindFor(c);
    return e ? e->name : kNone;
}

std::string SplitTypeSuffix(std::string& path) {
    // Splits at the last '#': "Menu/Title#TextLabel" returns "TextLabel" and leaves "Menu/Title"
    // in path. Without a '#' the path is untouched and the result is empty.
    const size_t hash = path.rfind('#');
    if (hash == std::string::npos) return {};
    std::string type = path.substr(hash + 1);
    path.erase(hash);
    return type;
}

// Returns null for an empty path, and for a relative one without an owner. An absolute path is
// tried through the owner first, so findAbsolute is asked only when that finds nothing.
SceneNode* FindRef(SceneNode* owner, const std::string& path, ResolveContext& ctx) {
    if (path.empty()) return nullptr;
    if (path.front() == '/') {
        if (owner) {
            if (SceneNode* n = owner->Find(path)) return n;
        }
        // The function may be unset, and calling an empty std::function would throw.
        return ctx.findAbsolute ? ctx.findAbsolute(path) : nullptr;
    }
    return owner ? owner->Find(path) : nullptr;
}

}  // namespace detail

namespace {

// A component whose fields are still to be copied. The pointers own nothing and hold only while
// both trees stand.
struct PendingCopy {
    const Component* source;
    Component* copy;
    const ComponentRegistry::Entry* entry;
};

// Copies one node without its children. Its components get default values here; they are noted in
// map and pending for CopyNode to fill in later.
std::unique_ptr<SceneNode> CopyOne(const SceneNode& src, const ComponentRegistry& registry, CopyMap& map,
                                   std::vector<PendingCopy>& pending) {
    auto node = std::make_unique<SceneNode>(src.Name());
    node->SetActive(src.ActiveSelf());
    node->Rect().CopyFrom(src.Rect());
    map.nodes[&src] = node.get();
    for (const auto& c : src.Components()) {
        const auto* entry = registry.FindFor(*c);
        if (!entry) {
            Log::Error("copy of node " + src.Path() + ": component of an unregistered type left out");
            continue;
        }
        auto copy = registry.Create(entry->name);
        // The node takes ownership, so the raw pointer is what the map and the pending list can
        // keep.
        Component* raw = node->AddComponent(std::move(copy));
        map.components[c.get()] = raw;
        pending.push_back({c.get(), raw, entry});
    }
    return node;
}

// Depth first, in sibling order, without recursion: a node built at run time may nest deeper than any
// scene file can.
std::unique_ptr<SceneNode> CopyStructure(const SceneNode& source, const ComponentRegistry& registry,
                                         CopyMap& map, std::vector<PendingCopy>& pending) {
    auto root = CopyOne(source, registry, map, pending);
    std::vector<std::pair<const SceneNode*, SceneNode*>> stack;  // source, copy of its parent
    const auto pushChildren = [&stack](const SceneNode& src, SceneNode* copy) {
        const auto& children = src.Children();
        // Pushed in reverse because the stack hands back the last one first: children A, B, C go
        // in as C, B, A, so A is added first and the order of siblings is kept.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.emplace_back(it->get(), copy);
    };
    pushChildren(source, root.get());
    while (!stack.empty()) {
        const auto [src, parent] = stack.back();
        stack.pop_back();
        // The copy joins its parent before its own children are pushed, as they need its address
        // to attach to.
        SceneNode* copy = parent->AddChild(CopyOne(*src, registry, map, pending));
        pushChildren(*src, copy);
    }
    return root;
}

}  // namespace

std::unique_ptr<SceneNode> CopyNode(const SceneNode& source, const ComponentRegistry& registry) {
    CopyMap map;
    std::vector<PendingCopy> pending;
    // Structure first, so that every reference into the subtree has its copy to point at.
    auto root = CopyStructure(source, registry, map, pending);
    for (auto& p : pending) p.entry->copy(*p.source, *p.copy, map);
    // A separate pass, so that OnCopied runs when the fields of the other copied components are
    // filled in too, whatever their order in the tree.
    for (auto& p : pending) p.copy->OnCopied();
    return root;
}

SceneNode* Instantiate(const SceneNode& source, SceneNode* parent, bool keepWorld,
                       const ComponentRegistry& registry) {
    auto copy = CopyNode(source, registry);
    // The finished copy is freed on this return; callers have to expect null.
    if (!parent) {
        Log::Error("cannot create node " + source.Name() + " from a template without a parent");
        return nullptr;
    }
    if (!keepWorld) return parent->AddChild(std::move(copy));
    // Keep the template's world placement: place it as if under the template's own parent first.
    const WorldPlacement placement = source.Rect().GetWorldPlacement();
    const bool active = copy->ActiveSelf();
    // Switched off while it is attached, or it could be awakened before its placement is set. The
    // template's own active flag is put back at the end.
    copy->SetActive(false);
    SceneNode* raw = parent->AddChild(std::move(copy));
    raw->Rect().SetWorldPlacement(placement);
    raw->SetActive(active);
    return raw;
}

}  // namespace platform
