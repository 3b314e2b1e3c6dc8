// The display components of the scene graph, as data: what a renderer and the pointer event system
// read. Each declares its configuration fields once through Fields().
#pragma once

#include <string>

#include "platform/base/enum_names.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace platform {

// Draws a sprite (addressed by name) stretched over the node's rectangle, tinted.
class ImageView : public Component {
public:
    std::string sprite;
    Rgba color{1.f, 1.f, 1.f, 1.f};
    // Whether the pointer event system may hit this image.
    bool pointerTarget = true;
    // Drawing only, never saved or authored: width and height factors about the bottom edge's middle,
    // for a press's squash (PressAnswer). Hit tests use the rectangle as it is.
    Vec2 drawScale{1.f, 1.f};

    template <class V>
    void Fields(V& f) {
        f("sprite", sprite);
        f("color", color);
        f("pointerTarget", pointerTarget);
    }

    // Resizes the node to the sprite's pixel size (no change when the sprite is unknown).
    void SetNativeSize();
};

// Group alpha that multiplies down the tree; gates hit tests below it.
class FadeGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksPointer = true;

    template <class V>
    void Fields(V& f) {
        f("alpha", alpha);
        f("interactable", interactable);
        f("blocksPointer", blocksPointer);
    }
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
PLATFORM_ENUM_NAMES(TextAlign, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")

// Draws a UTF-8 string inside the node's rectangle.
class TextLabel : public Component {
public:
    std::string text;
    std::string font;
    float fontSize = 32.f;
    Rgba color{0.f, 0.f, 0.f, 1.f};
    TextAlign alignment = TextAlign::MiddleCenter;
    bool pointerTarget = false;

    template <class V>
    void Fields(V& f) {
        f("text", text);
        f("font", font);
        f("fontSize", fontSize);
        f("color", color);
        f("alignment", alignment);
        f("pointerTarget", pointerTarget);
    }
};

enum class ScaleMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
PLATFORM_ENUM_NAMES(ScaleMode, "MatchWidthOrHeight", "Expand", "Shrink")

// Makes its node a root canvas: centred on the screen, scaled from design units to pixels.
class ScreenScaler : public Component {
public:
    Vec2 referenceResolution{1920.f, 1080.f};
    ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height.
    float match = 0.5f;

    template <class V>
    void Fields(V& f) {
        f("referenceResolution", referenceResolution);
        f("scaleMode", scaleMode);
        f("match", match);
    }

    // The design-to-pixel factor for a screen of the given size.
    float ScaleFactor(int screenW, int screenH) const;
    // Places the node as the canvas of a screen of the given size.
    void Apply(int screenW, int screenH);
};

// Clips what its node's descendants draw (and where they can be hit) to the node's rectangle.
class ClipMask : public Component {
public:
    bool enabled = true;

    template <class V>
    void Fields(V& f) {
        f("enabled", enabled);
    }
};

}  // namespace platform
