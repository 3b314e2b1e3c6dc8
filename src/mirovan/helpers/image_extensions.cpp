/*
 * Tint and sprite name are read and written on the view itself, while placement goes to the view's
 * node through NodeRectExtensions. ImageData and SetImageData form a pair that captures and
 * restores sprite, position, size and rotation, but the captured size is rounded to two decimals
 * and the rotation to whole degrees. The view must be non-null throughout.
 */
#include "mirovan/helpers/image_extensions.h"

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/helpers/rgba_ext.h"
#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"

namespace Mirovan {

void ImageExtensions::SetColor(platform::ImageView* view, std::span<const float> channels) {
    RgbaExt::SetChannels(view->color, channels);
}

void ImageExtensions::SetColor(platform::ImageView* view, const platform::Rgba& color) {
    view->color = color;
}
void ImageExtensions::SetAlpha(platform::ImageView* view, float alpha) {
    view->color.a = alpha;
}
float ImageExtensions::Alpha(const platform::ImageView* view) {
    return view->color.a;
}

void ImageExtensions::SetPos(platform::ImageView* view, platform::Vec2 pos) {
    NodeRectExtensions::SetPos(view->Node(), pos);
}

void ImageExtensions::SetParent(platform::ImageView* view, platform::SceneNode* parent, bool keepWorld) {
    view->Node()->SetParent(parent, keepWorld);
}

void ImageExtensions::SetMaxSize(platform::ImageView* view, float maxSize) {
    // The native size has to come first: the node's SetMaxSize only shrinks, so an image made
    // small earlier would otherwise stay small under a larger limit.
    view->SetNativeSize();
    NodeRectExtensions::SetMaxSize(view->Node(), maxSize);
}

std::string ImageExtensions::SpriteName(const platform::ImageView* view) {
    return view->sprite;
}

Mirovan::ImageData ImageExtensions::ImageData(platform::ImageView* view) {
    platform::SceneNode* node = view->Node();
    // The record type carries its namespace because inside this class the plain name means the
    // method.
    return Mirovan::ImageData(view->sprite, NodeRectExtensions::Pos(node),
                              NodeRectExtensions::Size(node, true), NodeRectExtensions::Rotation(node));
}

void ImageExtensions::SetImageData(platform::ImageView* view, const Mirovan::ImageData& data) {
    platform::SceneNode* node = view->Node();
    view->sprite = data.m_spriteName;
    NodeRectExtensions::SetRotation(node, data.m_rotation);
    NodeRectExtensions::SetSize(node, data.m_size);
    NodeRectExtensions::SetPos(node, data.m_pos);
}

}  // namespace Mirovan
