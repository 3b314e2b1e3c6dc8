/*
 * Folds the screen size and the drawables reached by the draw walk into one hash, so a changed
 * order changes the result too. The walk hands over the fade and clip gathered above each node.
 */
#include "platform/scene/draw_fingerprint.h"

#include "platform/scene/display.h"
#include "platform/scene/draw_look.h"
#include "platform/scene/draw_walk.h"
#include "platform/scene/world.h"

namespace platform {

uint64_t DrawFingerprint(const World& world) {
    DrawHash h;
    h.Value(world.ScreenWidth());
    h.Value(world.ScreenHeight());
    WalkDrawOrder(world, [&](SceneNode& node, const DrawState& state) {
        bool placed = false;
        for (const auto& c : node.Components()) {
            const auto* image = dynamic_cast<const ImageView*>(c.get());
            const auto* label = image ? nullptr : dynamic_cast<const TextLabel*>(c.get());
            if (!image && !label) continue;
            // Placement goes in once per node, before its first drawable; a node without image or
            // label adds nothing itself.
            if (!placed) {
                // The node itself, since another node in its place is another picture.
                const SceneNode* self = &node;
                h.Value(self);
                HashPlacement(h, node, state);
                placed = true;
            }
            if (image)
                HashLook(h, *image);
            else
                HashLook(h, *label);
        }
    });
    return h.Get();
}

}  // namespace platform
