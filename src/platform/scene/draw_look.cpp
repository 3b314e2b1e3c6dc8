/*
 * Feeds a drawable's placement and appearance into a running hash. Each value is folded onto the
 * state left by the one before, so the order of the calls is part of the result.
 */
#include "platform/scene/draw_look.h"

#include "platform/scene/display.h"
#include "platform/scene/draw_walk.h"
#include "platform/services/image_service.h"
#include "platform/services/services.h"

namespace platform {

void HashPlacement(DrawHash& h, const SceneNode& node, const DrawState& state) {
    for (const Vec2& p : node.Rect().WorldCorners()) h.Value(p.x), h.Value(p.y);
    h.Value(state.alpha);
    h.Value(state.clipped);
    // The flag hashed just before keeps a node without a clip apart from one whose clip corners
    // follow.
    if (state.clipped)
        h.Value(state.clipMin.x), h.Value(state.clipMin.y), h.Value(state.clipMax.x),
            h.Value(state.clipMax.y);
}

void HashLook(DrawHash& h, const ImageView& image) {
    h.Text(image.sprite);
    // A downloaded picture may be replaced under the same name: its version tells the pictures apart.
    if (ImageService::IsRuntimeSpriteName(image.sprite))
        if (const IImageService* images = Services::Get().images) {
            uint64_t version = 0;
            const bool made = images->SpritePicture(image.sprite, version) != nullptr;
            h.Value(made);
            h.Value(version);
        }
    h.Colour(image.color);
    // The world corners leave the squash out, so it has to enter the hash here to count as a
    // change.
    h.Value(image.drawScale.x), h.Value(image.drawScale.y);
}

void HashLook(DrawHash& h, const TextLabel& label) {
    h.Text(label.text);
    h.Text(label.font);
    h.Value(label.fontSize);
    h.Colour(label.color);
    h.Value(label.alignment);
}

}  // namespace platform
