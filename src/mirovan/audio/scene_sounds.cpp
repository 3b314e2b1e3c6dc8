/*
 * Finds which known clips the loaded nodes mention and hands clips to the sound system ahead of
 * play. A recursive walk reports the texts of the components, a set keeps those that are clip
 * names, and the resulting list can go straight to ReadyClips.
 */
#include "mirovan/audio/scene_sounds.h"

#include <set>

#include "mirovan/audio/audio_manager.h"
#include "platform/content/component_registry.h"
#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"

namespace Mirovan::Audio::detail {

namespace {

void CollectTexts(const platform::SceneNode& node, const platform::ComponentRegistry& registry,
                  const platform::TextVisitor& visit) {
    for (const auto& component : node.Components()) {
        if (dynamic_cast<const IAudioManager*>(component.get())) continue;
        const platform::ComponentRegistry::Entry* entry = registry.FindFor(*component);
        // An unregistered component gives no texts, but the walk still goes on to the node's
        // children.
        if (!entry) continue;
        entry->texts(*component, visit);
        // A template is a node tree held by the component, not a child of this node, so it needs
        // its own descent.
        entry->templates(*component, [&](const std::string&, const platform::SceneNode& root) {
            CollectTexts(root, registry, visit);
        });
    }
    for (const auto& child : node.Children()) CollectTexts(*child, registry, visit);
}

}  // namespace

std::vector<platform::SoundClipPtr> ClipsNamedIn(const platform::World& world,
                                                 const std::map<std::string, platform::SoundClipPtr>& clips) {
    std::set<std::string> named;
    const platform::TextVisitor visit = [&](const std::string& text) {
        if (clips.count(text)) named.insert(text);
    };
    for (const platform::SceneNode* root : world.AllRoots())
        if (root) CollectTexts(*root, platform::ComponentRegistry::Global(), visit);
    std::vector<platform::SoundClipPtr> out;
    out.reserve(named.size());
    // at() cannot throw: a name entered the set only after it was found in this map.
    for (const std::string& name : named) out.push_back(clips.at(name));
    return out;
}

void ReadyClips(const std::vector<platform::SoundClipPtr>& clips) {
    if (clips.empty()) return;
    if (platform::ISoundSystem* system = platform::Services::Get().sound) system->Prepare(clips);
}

void ReadyClips(const std::vector<std::string>& names,
                const std::map<std::string, platform::SoundClipPtr>& clips) {
    std::vector<platform::SoundClipPtr> found;
    // A name listed twice is passed on twice; only unknown names are dropped.
    for (const std::string& name : names)
        if (auto clip = clips.find(name); clip != clips.end()) found.push_back(clip->second);
    ReadyClips(found);
}

}  // namespace Mirovan::Audio::detail
