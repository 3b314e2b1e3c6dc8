// A fingerprint of what a frame would show: the screen size and, in draw order, every image and text
// label with its world corners, the fade and clip above it and its own sprite, text and colours. Two
// frames with the same fingerprint draw the same picture, so a window need not draw the second.
#pragma once

#include <cstdint>

namespace platform {

class World;

uint64_t DrawFingerprint(const World& world);

}  // namespace platform
