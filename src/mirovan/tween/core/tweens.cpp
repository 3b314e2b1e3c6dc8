/*
 * Turns tween records into interpolation steps and starts them, with one class for each kind of
 * value. The constructors here store the records and hand id, target type, node and loop to the
 * base; the steps are built only in Play, which returns early without a target and passes the
 * finished steps and the loop rule to m_tween. Move, scale, fade and color chain their steps with
 * BuildChain, rotation chains its own because it adjusts each start, and number takes both ends
 * from its record. Each Play builds afresh, so the records are copied into steps, never moved out.
 */
#include "mirovan/tween/core/tweens.h"

#include <utility>

#include "platform/scene/scene_node.h"

namespace Mirovan::Tween {

using platform::SceneNode;

namespace {

// Supplies the id for constructors that are given none; without a node the id is empty and no null
// pointer is read.
std::string NameOf(const SceneNode* node) {
    return node ? node->Name() : std::string();
}

template <class Record>
std::vector<Record> One(Record record) {
    // Filled with push_back because a braced list would copy the record: the elements of an
    // initializer list are const and cannot be moved from.
    std::vector<Record> v;
    v.push_back(std::move(record));
    return v;
}

// One step per record, each starting where the previous one ends; By adds the record's value to that start.
template <class Record, class ValueOf>
std::vector<TweenLerpData> BuildChain(TweenValues p, const std::vector<Record>& records, ValueOf valueOf) {
    // From (10, 0), a By of (5, 5) followed by a To of (0, 0) gives the steps (10, 0) to (15, 5)
    // and (15, 5) to (0, 0). The start p is a copy, so moving it along the chain leaves the
    // caller's values as they were.
    std::vector<TweenLerpData> steps;
    steps.reserve(records.size());
    for (const Record& record : records) {
        const TweenValues v = valueOf(record);
        // A sum is as long as its shorter operand, so an empty start makes a By step empty too,
        // while a To still gives a full end for the next record to start from.
        const TweenValues end = record.m_tween.m_tweenType == TweenType::By ? p + v : v;
        steps.emplace_back(p, end, record.m_tween);
        p = end;
    }
    return steps;
}

}  // namespace

// --- CTweenMove ---

CTweenMove::CTweenMove(std::string id, SceneNode* node, platform::Vec2 pos, float duration, Easing ease,
                       TargetType type)
    : CTweenBase(std::move(id), type, node), m_data(One(MoveData(pos, duration, TweenType::To, ease, 0.f))) {}
// The step asks the range for a duration each time its delay ends, so repeats of this move can
// differ in length.
CTweenMove::CTweenMove(SceneNode* node, platform::Vec2 pos, RangeData range, Easing ease, TargetType type)
    : CTweenBase(NameOf(node), type, node), m_data(One(MoveData(pos, range, TweenType::To, ease))) {}
CTweenMove::CTweenMove(SceneNode* node, platform::Vec2 pos, float duration, Easing ease, TargetType type)
    : CTweenMove(NameOf(node), node, pos, duration, ease, type) {}
CTweenMove::CTweenMove(SceneNode* node, std::vector<MoveData> moves, TargetType type)
    : CTweenBase(NameOf(node), type, node), m_data(std::move(moves)) {}
// The record brings its own type, so this way in can make a By move; the constructors that take a
// position fix the type to To.
CTweenMove::CTweenMove(TargetType type, SceneNode* node, MoveData moveData)
    : CTweenBase(NameOf(node), type, node), m_data(One(std::move(moveData))) {}
CTweenMove::CTweenMove(std::string id, TargetType type, SceneNode* node, std::vector<MoveData> moveData)
    : CTweenBase(std::move(id), type, node), m_data(std::move(moveData)) {}
CTweenMove::CTweenMove(std::string id, TargetType type, SceneNode* node, std::vector<MoveData> moveData,
                       LoopData loop)
    : CTweenBase(std::move(id), type, node, loop), m_data(std::move(moveData)) {}

void CTweenMove::Play() {
    if (!m_tween.HasTarget()) return;
    // The loop rule is read here together with the records, so a change to either one takes effect
    // at the next Play.
    m_tween.Play(
        BuildChain(m_tween.Values(), m_data, [](const MoveData& r) { return TweenValues::Of(r.m_pos); }),
        m_loop);
}

// --- CTweenRotation ---

CTweenRotation::CTweenRotation(SceneNode* node, float rotation, float duration, Easing ease, TargetType type)
    : CTweenBase(NameOf(node), type, node), m_data(One(RotationData(rotation, duration, ease, 0.f))) {}
CTweenRotation::CTweenRotation(TargetType type, SceneNode* node, RotationData data)
    : CTweenBase(NameOf(node), type, node), m_data(One(std::move(data))) {}
CTweenRotation::CTweenRotation(std::string id, TargetType type, SceneNode* node, RotationData data)
    : CTweenBase(std::move(id), type, node), m_data(One(std::move(data))) {}
CTweenRotation::CTweenRotation(std::string id, TargetType type, SceneNode* node,
                               std::vector<RotationData> data)
    : CTweenBase(std::move(id), type, node), m_data(std::move(data)) {}
CTweenRotation::CTweenRotation(std::string id, TargetType type, SceneNode* node,
                               std::vector<RotationData> data, LoopData loop)
    : CTweenBase(std::move(id), type, node, loop), m_data(std::move(data)) {}

void CTweenRotation::Play() {
    if (!m_tween.HasTarget()) return;
    const TweenValues& read = m_tween.Values();
    // An empty read counts as 0 degrees, so the first step always has a start.
    float p = read.empty() ? 0.f : read[0];
    std::vector<TweenLerpData> steps;
    steps.reserve(m_data.size());
    for (const RotationData& record : m_data) {
        const float end =
            record.m_tween.m_tweenType == TweenType::By ? p + record.m_rotation : record.m_rotation;
        // A start above 180 is taken as its negative equal, so a To from 350 to 10 runs from -10
        // to 10, a turn of 20 degrees instead of 340. Exactly 180 stays as it is, and so does any
        // negative angle.
        const float start = p > 180.f ? p - 360.f : p;
        steps.emplace_back(TweenValues{start}, TweenValues{end}, record.m_tween);
        // The next step starts at this one's end as written, not reduced.
        p = end;
    }
    m_tween.Play(std::move(steps), m_loop);
}

// --- CTweenScale ---

CTweenScale::CTweenScale(std::string id, SceneNode* node, platform::Vec2 scale, float duration, float delay,
                         Easing ease, TargetType type)
    : CTweenBase(std::move(id), type, node), m_data(One(ScaleData(scale, duration, ease, delay))) {}
// Delay comes before ease here, while ScaleData takes ease before delay; the constructor this one
// delegates to swaps them.
CTweenScale::CTweenScale(SceneNode* node, platform::Vec2 scale, float duration, float delay, Easing ease,
                         TargetType type)
    : CTweenScale(NameOf(node), node, scale, duration, delay, ease, type) {}
CTweenScale::CTweenScale(TargetType type, SceneNode* node, ScaleData data)
    : CTweenBase(NameOf(node), type, node), m_data(One(std::move(data))) {}
CTweenScale::CTweenScale(std::string id, TargetType type, SceneNode* node, std::vector<ScaleData> data)
    : CTweenBase(std::move(id), type, node), m_data(std::move(data)) {}
CTweenScale::CTweenScale(std::string id, TargetType type, SceneNode* node, std::vector<ScaleData> data,
                         LoopData loop)
    : CTweenBase(std::move(id), type, node, loop), m_data(std::move(data)) {}

void CTweenScale::Play() {
    if (!m_tween.HasTarget()) return;
    // By adds to a scale and does not multiply it: from (2, 2), a By of (0.5, 0.5) ends at (2.5,
    // 2.5).
    m_tween.Play(
        BuildChain(m_tween.Values(), m_data, [](const ScaleData& r) { return TweenValues::Of(r.m_scale); }),
        m_loop);
}

// --- CTweenFade ---

CTweenFade::CTweenFade(SceneNode* node, float alpha, float duration, TargetType type, bool shouldFlipOnStart)
    : CTweenBase(NameOf(node), type, node),
      m_data(One(FadeData(alpha, duration, Easing::Linear, 0.f))),
      m_shouldFlipOnStart(shouldFlipOnStart) {}
CTweenFade::CTweenFade(SceneNode* node, float alpha, float duration, float delay, Easing ease,
                       TargetType type)
    : CTweenBase(NameOf(node), type, node), m_data(One(FadeData(alpha, duration, ease, delay))) {}
CTweenFade::CTweenFade(TargetType type, SceneNode* node, FadeData fadeData)
    : CTweenBase(NameOf(node), type, node), m_data(One(std::move(fadeData))) {}
CTweenFade::CTweenFade(std::string id, TargetType type, SceneNode* node, std::vector<FadeData> fadeData,
                       bool shouldFlipOnStart)
    : CTweenBase(std::move(id), type, node),
      m_data(std::move(fadeData)),
      m_shouldFlipOnStart(shouldFlipOnStart) {}
CTweenFade::CTweenFade(TargetType type, SceneNode* node, std::vector<FadeData> fadeData,
                       bool shouldFlipOnStart)
    : CTweenBase(NameOf(node), type, node),
      m_data(std::move(fadeData)),
      m_shouldFlipOnStart(shouldFlipOnStart) {}
CTweenFade::CTweenFade(std::string id, TargetType type, SceneNode* node, std::vector<FadeData> fadeData,
                       LoopData loop, bool shouldFlipOnStart)
    : CTweenBase(std::move(id), type, node, loop),
      m_data(std::move(fadeData)),
      m_shouldFlipOnStart(shouldFlipOnStart) {}

// Replaces the whole setup without starting anything. Steps built by an earlier Play hold copies
// of the old records, so the new ones count from the next Play on.
void CTweenFade::Init(std::vector<FadeData> fadeData, LoopData loopData, bool flipOnStart) {
    m_data = std::move(fadeData);
    m_loop = loopData;
    m_shouldFlipOnStart = flipOnStart;
}

void CTweenFade::Play() {
    if (!m_tween.HasTarget()) return;
    // The last record picks the opposite start: a list ending at 0 or 0.5 starts from 1, one
    // ending at 1 starts from 0. This has to run before the chain is built, since the chain takes
    // its start from m_tween's values. The check for an empty list guards back(), which needs an
    // element.
    if (m_shouldFlipOnStart && !m_data.empty()) m_tween.SetValues({m_data.back().m_alpha < 1.f ? 1.f : 0.f});
    m_tween.Play(
        BuildChain(m_tween.Values(), m_data, [](const FadeData& r) { return TweenValues{r.m_alpha}; }),
        m_loop);
}

// --- CTweenColor ---

CTweenColor::CTweenColor(SceneNode* node, platform::Rgba color, float duration, float delay, Easing ease,
                         TargetType type)
    : CTweenBase(NameOf(node), type, node),
      m_data(One(ColorData(color, TweenData(TweenType::To, ease, TimeData(duration, delay))))) {}
CTweenColor::CTweenColor(std::string id, TargetType type, SceneNode* node, std::vector<ColorData> data)
    : CTweenBase(std::move(id), type, node), m_data(std::move(data)) {}
CTweenColor::CTweenColor(std::string id, TargetType type, SceneNode* node, std::vector<ColorData> data,
                         LoopData loop)
    : CTweenBase(std::move(id), type, node, loop), m_data(std::move(data)) {}

void CTweenColor::Play() {
    if (!m_tween.HasTarget()) return;
    // All four channels move, alpha included. To leave alpha alone, a To record must repeat the
    // current alpha and a By record must carry 0 there.
    m_tween.Play(
        BuildChain(m_tween.Values(), m_data, [](const ColorData& r) { return TweenValues::Of(r.m_color); }),
        m_loop);
}

// --- CTweenNumber ---

CTweenNumber::CTweenNumber(std::string id, TargetType type, SceneNode* node, NumberData data)
    : CTweenBase(std::move(id), type, node), m_data(std::move(data)) {}
CTweenNumber::CTweenNumber(std::string id, TargetType type, SceneNode* node, NumberData data, LoopData loop)
    : CTweenBase(std::move(id), type, node, loop), m_data(std::move(data)) {}

void CTweenNumber::Play() {
    if (!m_tween.HasTarget()) return;
    // The start is m_from and not the value m_tween holds, so every Play counts over the same
    // span. Both ends are given outright, so the To in the record changes nothing in how the step
    // interpolates.
    m_tween.Play(TweenLerpData(m_data.m_from, m_data.m_to,
                               TweenData(TweenType::To, m_data.m_easeType, m_data.m_timeData)),
                 m_loop);
}

}  // namespace Mirovan::Tween
