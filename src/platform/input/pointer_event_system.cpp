#include "platform/input/pointer_event_system.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/scene/display.h"
#include "platform/scene/draw_walk.h"
#include "platform/scene/press_answer.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"

namespace platform {

namespace {

bool IsFinite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool IsPointerTarget(const SceneNode& node) {
    for (const auto& c : node.Components()) {
        if (const auto* image = dynamic_cast<const ImageView*>(c.get()); image && image->pointerTarget)
            return true;
        if (const auto* label = dynamic_cast<const TextLabel*>(c.get()); label && label->pointerTarget)
            return true;
    }
    return false;
}

// Tests the point in the node's own space, so rotation and scale shape the area that is hit.
bool RectContains(const NodeRect& rect, Vec2 screenPos) {
    const Affine2 world = rect.WorldTransform();
    // A node scaled to nothing covers no area (and its inverse would be meaningless).
    if (world.Determinant() == 0.f) return false;
    const Vec2 local = world.Inverse().Apply(screenPos);
    const Vec2 mn = rect.RectMin();
    const Vec2 mx = mn + rect.Size();
    return local.x >= mn.x && local.x <= mx.x && local.y >= mn.y && local.y <= mx.y;
}

// Destruction is deferred; a node on its way out (or below one) gets no more events.
bool IsGoing(const SceneNode* node) {
    for (; node; node = node->Parent())
        if (node->IsDestroyPending()) return true;
    return false;
}

bool ListensFor(const SceneNode& node, PointerEventKind kind) {
    for (const auto& c : node.Components())
        if (const auto* t = dynamic_cast<const PointerTrigger*>(c.get()); t && t->HasEntry(kind)) return true;
    return false;
}

bool ListensForDrags(const SceneNode& node) {
    return ListensFor(node, PointerEventKind::BeginDrag) || ListensFor(node, PointerEventKind::Drag) ||
           ListensFor(node, PointerEventKind::EndDrag);
}

void WarnNonFinite(int pointerId, const char* what) {
    Log::Warning("pointer " + std::to_string(pointerId) + ": " + what + " at a non-finite position ignored");
}

}  // namespace

PointerEventSystem::PointerEventSystem(World& world) : m_world(world) {}

float PointerEventSystem::DragThreshold() const {
    const float dpi = m_world.ScreenDpi();
    if (dpi > 0.f && std::isfinite(dpi)) return m_dragThreshold * dpi / kReferenceDpi;
    return m_dragThreshold;
}

SceneNode* PointerEventSystem::HitTest(Vec2 screenPos) const {
    if (!IsFinite(screenPos)) return nullptr;
    // The last hit in draw order is the one drawn on top.
    SceneNode* hit = nullptr;
    WalkDrawOrder(m_world, [&](SceneNode& node, const DrawState& state) {
        if (!state.blocksPointer || !state.Contains(screenPos)) return;
        if (!IsPointerTarget(node) || !RectContains(node.Rect(), screenPos)) return;
        hit = &node;
    });
    return hit;
}

SceneNode* PointerEventSystem::FindListener(SceneNode* from, PointerEventKind kind) {
    for (SceneNode* n = from; n; n = n->Parent())
        if (ListensFor(*n, kind)) return n;
    return nullptr;
}

bool PointerEventSystem::IsDragging(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && it->second.dragging;
}

std::vector<int> PointerEventSystem::PointersDown() const {
    std::vector<int> ids;
    for (const auto& [id, s] : m_pointers) ids.push_back(id);
    return ids;
}

PointerEventSystem::PointerState* PointerEventSystem::Find(int pointerId, uint64_t press) {
    auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && it->second.press == press ? &it->second : nullptr;
}

void PointerEventSystem::Deliver(const NodeHandle& target, PointerEventKind kind, const PointerInfo& info,
                                 bool onlyActive) {
    SceneNode* node = target.Get();
    if (!node || !node->GetWorld() || IsGoing(node)) return;
    if (onlyActive && !node->ActiveInHierarchy()) return;
    for (PointerTrigger* trigger : node->GetComponents<PointerTrigger>()) {
        // A callback may have destroyed the node outright (a scene load, a world cleared): stop there.
        if (target.Get() != node || IsGoing(node)) return;
        trigger->Invoke(kind, info);
    }
}

void PointerEventSystem::PointerDown(int pointerId, Vec2 screenPos) {
    if (!IsFinite(screenPos)) return WarnNonFinite(pointerId, "down");
    if (IsDown(pointerId)) PointerCancel(pointerId);

    SceneNode* hit = HitTest(screenPos);
    SceneNode* press = FindListener(hit, PointerEventKind::PointerDown);
    if (!press) press = FindListener(hit, PointerEventKind::PointerClick);
    SceneNode* drag = nullptr;
    for (SceneNode* n = hit; n && !drag; n = n->Parent())
        if (ListensForDrags(*n)) drag = n;

    PointerState state;
    state.press = m_nextPress++;
    state.pressTarget = press ? press->Handle() : NodeHandle{};
    state.dragTarget = drag ? drag->Handle() : NodeHandle{};
    state.downPos = state.lastPos = screenPos;
    // Shown before any listener runs, so the frame drawn next answers the finger whatever they do.
    for (SceneNode* n = hit; n; n = n->Parent())
        if (auto* found = n->GetComponent<PressAnswer>()) {
            PressAnswer* answer = found->AnswerAt(screenPos);
            answer->Press();
            state.answer = answer->Node()->Handle();
            break;
        }
    const NodeHandle target = state.pressTarget;
    m_pointers[pointerId] = std::move(state);
    // Told before any listener runs: what the press sets going is the finger's, never ambient.
    m_world.Ambient().Touched(true);
    Deliver(target, PointerEventKind::PointerDown, PointerInfo{screenPos, {}, pointerId}, true);
}

void PointerEventSystem::PointerMove(int pointerId, Vec2 screenPos) {
    if (!IsFinite(screenPos)) return WarnNonFinite(pointerId, "move");
    auto it = m_pointers.find(pointerId);
    if (it == m_pointers.end()) return;
    PointerState& s = it->second;
    if (screenPos == s.lastPos) return;
    m_world.Ambient().Stirred(true);

    const NodeHandle target = s.dragTarget;
    if (s.dragging) {
        const PointerInfo info{screenPos, screenPos - s.lastPos, pointerId};
        s.lastPos = screenPos;
        Deliver(target, PointerEventKind::Drag, info, true);
        return;
    }
    s.lastPos = screenPos;
    SceneNode* dragNode = target.Get();
    if (!dragNode || IsGoing(dragNode) || !dragNode->ActiveInHierarchy()) return;
    if (!((screenPos - s.downPos).Length() >= DragThreshold())) return;

    // The first drag carries all the travel since the press, so the drags add up to the finger's path.
    const PointerInfo info{screenPos, screenPos - s.downPos, pointerId};
    const uint64_t press = s.press;
    SceneNode* taker = FindDragTaker(dragNode, info);
    PointerState* state = Find(pointerId, press);
    if (!state) return;
    // Declined all the way up: the press goes on as if nothing here listened for drags.
    state->dragTarget = taker ? taker->Handle() : NodeHandle{};
    if (!taker) return;
    return BeginDrag(pointerId, *state, info);
}

SceneNode* PointerEventSystem::FindDragTaker(SceneNode* from, const PointerInfo& info) {
    for (SceneNode* n = from; n; n = n->Parent()) {
        if (!ListensForDrags(*n) || IsGoing(n) || !n->ActiveInHierarchy()) continue;
        bool accepts = true;
        for (PointerTrigger* trigger : n->GetComponents<PointerTrigger>())
            accepts = accepts && trigger->AcceptsDrag(info);
        if (accepts) return n;
    }
    return nullptr;
}

void PointerEventSystem::BeginDrag(int pointerId, PointerState& s, const PointerInfo& info) {
    const NodeHandle target = s.dragTarget;
    const Vec2 screenPos = info.position;
    s.dragging = true;
    // What the finger now carries or scrolls is no longer pressed: it springs back as it starts to move.
    ReleaseAnswer(s);
    const uint64_t press = s.press;
    // A drag taken by another node (a strip or panel around a button) ends the button's press here: it
    // gets its pointer up now and no click at the release.
    if (s.pressTarget && !(s.pressTarget == target)) {
        const NodeHandle pressed = std::exchange(s.pressTarget, NodeHandle{});
        Deliver(pressed, PointerEventKind::PointerUp, PointerInfo{screenPos, {}, pointerId}, false);
        if (!Find(pointerId, press)) return;
    }
    Deliver(target, PointerEventKind::BeginDrag, info, true);
    if (!Find(pointerId, press)) return;
    Deliver(target, PointerEventKind::Drag, info, true);
}

void PointerEventSystem::PointerUp(int pointerId, Vec2 screenPos) {
    auto it = m_pointers.find(pointerId);
    if (it == m_pointers.end()) return;
    if (!IsFinite(screenPos)) {
        WarnNonFinite(pointerId, "up");
        screenPos = it->second.lastPos;
    }
    Release(pointerId, screenPos, true);
}

void PointerEventSystem::PointerCancel(int pointerId) {
    auto it = m_pointers.find(pointerId);
    if (it == m_pointers.end()) return;
    Release(pointerId, it->second.lastPos, false);
}

void PointerEventSystem::CancelAll() {
    for (int id : PointersDown()) PointerCancel(id);
}

void PointerEventSystem::Release(int pointerId, Vec2 screenPos, bool allowClick) {
    auto it = m_pointers.find(pointerId);
    if (it == m_pointers.end()) return;
    if (screenPos != it->second.lastPos) {
        // The travel up to the release point still counts: it may start a drag or finish one.
        const uint64_t press = it->second.press;
        PointerMove(pointerId, screenPos);
        if (!Find(pointerId, press)) return;
        it = m_pointers.find(pointerId);
    }
    // The press is over before any callback runs, so a callback may press the same id again.
    PointerState s = std::move(it->second);
    m_pointers.erase(it);
    ReleaseAnswer(s);
    m_world.Ambient().Stirred(!m_pointers.empty());

    // What lies under the release point is decided before pointer up changes anything.
    const bool click =
        allowClick && s.pressTarget &&
        FindListener(HitTest(screenPos), PointerEventKind::PointerClick) == s.pressTarget.Get();
    const PointerInfo info{screenPos, {}, pointerId};
    // Pointer up and end drag close what down and begin drag opened, so they reach an inactive node too.
    Deliver(s.pressTarget, PointerEventKind::PointerUp, info, false);
    if (click) Deliver(s.pressTarget, PointerEventKind::PointerClick, info, true);
    if (s.dragging) Deliver(s.dragTarget, PointerEventKind::EndDrag, info, false);
}

void PointerEventSystem::ReleaseAnswer(PointerState& s) {
    if (SceneNode* node = s.answer.Get())
        if (auto* answer = node->GetComponent<PressAnswer>()) answer->Release();
    s.answer = {};
}

}  // namespace platform
