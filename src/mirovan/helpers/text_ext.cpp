/*
 * Changes a label's colour in place: SetColor takes its channel order from RgbaExt::SetChannels,
 * and SetAlpha stores the value as given, without clamping.
 */
#include "mirovan/helpers/text_ext.h"

#include "mirovan/helpers/rgba_ext.h"
#include "platform/scene/display.h"

namespace Mirovan {

void TextExt::SetColor(platform::TextLabel* label, std::span<const float> channels) {
    RgbaExt::SetChannels(label->color, channels);
}
void TextExt::SetAlpha(platform::TextLabel* label, float alpha) {
    label->color.a = alpha;
}
float TextExt::Alpha(const platform::TextLabel* label) {
    return label->color.a;
}

}  // namespace Mirovan
