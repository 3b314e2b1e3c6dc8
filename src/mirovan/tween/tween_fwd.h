// Forward declarations of the tween engine, so that code which only holds or passes tweens and chainers
// (play objects, screens) can name them without including the whole engine.
#pragma once

#include <cstdint>
#include <functional>

namespace Mirovan::Tween {

enum class Easing : int32_t;
enum class TweenType : int32_t;
enum class Loop : int32_t;
enum class TargetType : int32_t;
enum class TweenerType : int32_t;

struct LoopData;
struct TweenData;
struct MoveData;
struct ScaleData;
struct RotationData;
struct FadeData;
struct ColorData;
struct NumberData;
struct TweenCommonData;

class ITween;
class TweenHandle;
class TweenChunk;
class TweenPlayer;
class CTweenChainer;
class CTweenMove;
class CTweenRotation;
class CTweenScale;
class CTweenFade;
class CTweenColor;
class CTweenNumber;

using OnCompleteCallback = std::function<void()>;

}  // namespace Mirovan::Tween
