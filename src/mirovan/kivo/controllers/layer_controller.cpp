#include "mirovan/kivo/controllers/layer_controller.h"

#include <algorithm>
#include <utility>

#include "mirovan/helpers/rect_ext.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

namespace {

bool IsFreeStanding(const ILayerable* layerable) {
    const KvoObject* owner = layerable->Owner();
    return owner && !owner->Parent();
}

// The node's rectangle on the screen, as an upright box around its world corners.
PosRect WorldBounds(const platform::SceneNode& node) {
    const auto corners = node.Rect().WorldCorners();
    platform::Vec2 mn = corners[0], mx = corners[0];
    for (const platform::Vec2& c : corners) {
        mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
        mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
    }
    return {(mn.x + mx.x) / 2.f, (mn.y + mx.y) / 2.f, mx.x - mn.x, mx.y - mn.y};
}

}  // namespace

KvoLayerController::KvoLayerController(platform::SceneNode* layerGroup)
    : m_layerGroup(platform::HandleOf(layerGroup)) {
    if (!m_layerGroup)
        platform::Log::Error("layer controller: no layer group node; objects are sorted where they stand");
}

void KvoLayerController::RetainComponent(IComponent* comp) {
    if (auto* layerable = dynamic_cast<ILayerable*>(comp)) m_layerables.push_back(layerable);
}

void KvoLayerController::MoveToLayerGroup(ILayerable* layerable) {
    KvoObject* owner = layerable->Owner();
    platform::SceneNode* node = owner && owner->RootTransform() ? owner->RootTransform()->Node() : nullptr;
    platform::SceneNode* group = m_layerGroup.Get();
    if (!node || !group || node->Parent() == group) return;
    // Local values are kept: they are read in the layer group's space from now on.
    node->SetParent(group, false);
}

void KvoLayerController::ForgetComponent(IComponent* comp) {
    if (m_processedComponent == comp) m_processedComponent = nullptr;
    if (auto* layerable = dynamic_cast<ILayerable*>(comp)) std::erase(m_layerables, layerable);
}

void KvoLayerController::OnStartGame() {
    for (ILayerable* layerable : m_layerables)
        if (IsFreeStanding(layerable)) MoveToLayerGroup(layerable);
    SortExisting();
}

void KvoLayerController::UpdateController(float) {
    if (!m_processedComponent) return;
    KvoObject* owner = m_processedComponent->Owner();
    // The report waits while its object is busy (gliding into place, being swallowed).
    if (owner && owner->IsInAction) return;
    m_processedComponent = nullptr;
    if (!owner || owner->Parent()) return;
    if (auto* layerable = owner->ComponentSystem().GetComponent<ILayerable>()) Sort(layerable);
}

void KvoLayerController::Sort(ILayerable* layerable) {
    if (layerable) MoveToLayerGroup(layerable);
    SortExisting();
    if (layerable) KeepInFrontOfWhatItCovers(layerable);
}

void KvoLayerController::KeepInFrontOfWhatItCovers(ILayerable* layerable) {
    const KvoObject* owner = layerable->Owner();
    platform::SceneNode* node = owner && owner->RootTransform() ? owner->RootTransform()->Node() : nullptr;
    if (!node || !node->Parent() || !IsFreeStanding(layerable)) return;
    const PosRect mine = WorldBounds(*node);
    int last = node->SiblingIndex();
    for (ILayerable* other : m_layerables) {
        if (other == layerable || !IsFreeStanding(other)) continue;
        const KvoObject* otherOwner = other->Owner();
        platform::SceneNode* otherNode =
            otherOwner && otherOwner->RootTransform() ? otherOwner->RootTransform()->Node() : nullptr;
        if (!otherNode || otherNode == node || otherNode->Parent() != node->Parent()) continue;
        if (!otherNode->ActiveInHierarchy() || !RectExt::Intersects(mine, WorldBounds(*otherNode))) continue;
        last = std::max(last, otherNode->SiblingIndex());
    }
    // Depth still orders everything apart from it; only what it lies on is drawn behind it.
    if (last > node->SiblingIndex()) node->SetSiblingIndex(last);
}

void KvoLayerController::SortExisting() {
    // Each pivot is read once; the order of equal pivots is not promised.
    std::vector<std::pair<float, ILayerable*>> keyed;
    keyed.reserve(m_layerables.size());
    for (ILayerable* layerable : m_layerables) keyed.emplace_back(layerable->Pivot(), layerable);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) m_layerables[i] = keyed[i].second;
    // Highest first: every call moves a node to the end, so the lowest footprint ends in front.
    for (auto it = m_layerables.rbegin(); it != m_layerables.rend(); ++it)
        if (IsFreeStanding(*it)) (*it)->SortLayer();
}

std::unique_ptr<IComponentController> MakeLayerController(KvoGameController& controller) {
    return std::make_unique<KvoLayerController>(controller.m_layerGroup.Get());
}

}  // namespace Mirovan::Kivo
