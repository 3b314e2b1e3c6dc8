// The six concrete tweens. Each keeps its step records and, on every Play, builds one interpolation step
// per record as a chain: the first starts at the node's value read at that moment, each later one where
// the previous one ends. Whoever makes a tween owns it and advances it once per frame (directly, or
// through a tween player); the node belongs to the scene.
#pragma once

#include <string>
#include <vector>

#include "mirovan/tween/core/ctween.h"
#include "mirovan/tween/core/tween_data.h"

namespace Mirovan::Tween {

class CTweenMove : public CTweenBase<TweenMoveData> {
public:
    // One record to pos (To), no delay. Without an id the id is the node's name.
    CTweenMove(std::string id, platform::SceneNode* node, platform::Vec2 pos, float duration, Easing ease,
               TargetType type);
    CTweenMove(platform::SceneNode* node, platform::Vec2 pos, RangeData range, Easing ease, TargetType type);
    CTweenMove(platform::SceneNode* node, platform::Vec2 pos, float duration, Easing ease, TargetType type);
    CTweenMove(platform::SceneNode* node, std::vector<MoveData> moves, TargetType type);
    CTweenMove(TargetType type, platform::SceneNode* node, MoveData moveData);
    CTweenMove(std::string id, TargetType type, platform::SceneNode* node, std::vector<MoveData> moveData);
    CTweenMove(std::string id, TargetType type, platform::SceneNode* node, std::vector<MoveData> moveData,
               LoopData loop);

    void Play() override;

    std::vector<MoveData> m_data;
};

class CTweenRotation : public CTweenBase<TweenRotationData> {
public:
    CTweenRotation(platform::SceneNode* node, float rotation, float duration, Easing ease, TargetType type);
    CTweenRotation(TargetType type, platform::SceneNode* node, RotationData data);
    CTweenRotation(std::string id, TargetType type, platform::SceneNode* node, RotationData data);
    CTweenRotation(std::string id, TargetType type, platform::SceneNode* node,
                   std::vector<RotationData> data);
    CTweenRotation(std::string id, TargetType type, platform::SceneNode* node, std::vector<RotationData> data,
                   LoopData loop);

    // A step whose start reads above 180 degrees starts 360 lower, so a turn to 0 from 350 goes forward
    // by 10 degrees rather than back by 350.
    void Play() override;

    std::vector<RotationData> m_data;
};

class CTweenScale : public CTweenBase<TweenScaleData> {
public:
    CTweenScale(std::string id, platform::SceneNode* node, platform::Vec2 scale, float duration, float delay,
                Easing ease, TargetType type);
    CTweenScale(platform::SceneNode* node, platform::Vec2 scale, float duration, float delay, Easing ease,
                TargetType type);
    CTweenScale(TargetType type, platform::SceneNode* node, ScaleData data);
    CTweenScale(std::string id, TargetType type, platform::SceneNode* node, std::vector<ScaleData> data);
    CTweenScale(std::string id, TargetType type, platform::SceneNode* node, std::vector<ScaleData> data,
                LoopData loop);

    void Play() override;

    std::vector<ScaleData> m_data;
};

class CTweenFade : public CTweenBase<TweenFadeData> {
public:
    // One record to alpha, Linear, no delay.
    CTweenFade(platform::SceneNode* node, float alpha, float duration, TargetType type,
               bool shouldFlipOnStart);
    CTweenFade(platform::SceneNode* node, float alpha, float duration, float delay, Easing ease,
               TargetType type);
    CTweenFade(TargetType type, platform::SceneNode* node, FadeData fadeData);
    CTweenFade(std::string id, TargetType type, platform::SceneNode* node, std::vector<FadeData> fadeData,
               bool shouldFlipOnStart);
    CTweenFade(TargetType type, platform::SceneNode* node, std::vector<FadeData> fadeData,
               bool shouldFlipOnStart);
    CTweenFade(std::string id, TargetType type, platform::SceneNode* node, std::vector<FadeData> fadeData,
               LoopData loop, bool shouldFlipOnStart);

    // Replaces the records, the loop and the flip flag.
    void Init(std::vector<FadeData> fadeData, LoopData loopData, bool flipOnStart);
    // With the flip flag set, the node's alpha is first written to 1 when the last record fades out
    // (alpha below 1), else to 0: a fade-out starts from opaque, a fade-in from transparent.
    void Play() override;

    std::vector<FadeData> m_data;
    bool m_shouldFlipOnStart = false;
};

class CTweenColor : public CTweenBase<TweenColorData> {
public:
    CTweenColor(platform::SceneNode* node, platform::Rgba color, float duration, float delay, Easing ease,
                TargetType type);
    CTweenColor(std::string id, TargetType type, platform::SceneNode* node, std::vector<ColorData> data);
    CTweenColor(std::string id, TargetType type, platform::SceneNode* node, std::vector<ColorData> data,
                LoopData loop);

    void Play() override;

    std::vector<ColorData> m_data;
};

// Counts from m_from to m_to on a text label; the label's current text is not read.
class CTweenNumber : public CTweenBase<TweenNumberData> {
public:
    CTweenNumber(std::string id, TargetType type, platform::SceneNode* node, NumberData data);
    CTweenNumber(std::string id, TargetType type, platform::SceneNode* node, NumberData data, LoopData loop);

    void Play() override;

    NumberData m_data;
};

}  // namespace Mirovan::Tween
