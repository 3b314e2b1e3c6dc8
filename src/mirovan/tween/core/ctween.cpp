/*
 * Holds the parts of CTween that do not depend on its value type. One part explains in the log why
 * a tween got no target when it was constructed; the other tells an endless loop, as it starts
 * playing, whether it may rest along with its scene.
 */
#include "mirovan/tween/core/ctween.h"

#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"

namespace Mirovan::Tween::detail {

namespace {

std::string TargetName(TargetType targetType) {
    const auto names = EnumNamesOf(targetType);
    const auto i = static_cast<size_t>(targetType);
    // A value past the name table is logged as its number: with four names, 7 gives "unknown (7)".
    return i < names.size() ? std::string(names[i]) : "unknown (" + std::to_string(i) + ")";
}

const char* NeededComponent(TargetType targetType) {
    switch (targetType) {
        case TargetType::Image:
            return "an ImageView";
        case TargetType::FadeGroup:
            return "a FadeGroup";
        case TargetType::NodeRect:
            return "a NodeRect";
        case TargetType::Text:
            return "a TextLabel";
    }
    // Reached only by a value that matches none of the cases.
    return "a component";
}

}  // namespace

void LogRejectedTarget(const std::string& id, platform::SceneNode* node, const char* kind,
                       TargetType targetType, bool kindSupported) {
    const std::string head = "Tween \"" + id + "\"" + (node ? " on node " + node->Path() : std::string());
    // The order matters: the node is ruled out first, then the kind, so the last branch can only
    // mean a missing component.
    if (!node) {
        platform::Log::Error(head + ": no node to animate with a " + kind + " tween on target type " +
                             TargetName(targetType) + "; it will not play");
    } else if (!kindSupported) {
        platform::Log::Error(head + ": a " + kind + " tween cannot drive target type " +
                             TargetName(targetType) + "; it will not play");
    } else {
        platform::Log::Error(head + ": target type " + TargetName(targetType) + " needs " +
                             NeededComponent(targetType) + " on the node for a " + kind +
                             " tween; it will not play");
    }
}

const platform::AmbientRest* AmbientRestOf(const platform::SceneNode* node) {
    const platform::World* world = node ? node->GetWorld() : nullptr;
    // Asked once per Play; null means the loop runs on without resting. The caller borrows the
    // result and does not own it.
    if (!world || !world->Ambient().StartsAmbient()) return nullptr;
    return &world->Ambient();
}

}  // namespace Mirovan::Tween::detail
