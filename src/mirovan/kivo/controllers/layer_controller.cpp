#include "mirovan/kivo/controllers/layer_controller.h"

#include <algorithm>
#include <cstddef>
#include <functional>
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
    if (auto* layerable = dynamic_cast<ILayerable*>(comp)) {
        m_layerables.push_back(layerable);
        m_pivots.push_back(0.f);
        m_placed.push_back(false);
    }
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
    auto* layerable = dynamic_cast<ILayerable*>(comp);
    if (!layerable) return;
    for (size_t i = m_layerables.size(); i-- > 0;)
        if (m_layerables[i] == layerable) {
            m_layerables.erase(m_layerables.begin() + static_cast<std::ptrdiff_t>(i));
            m_pivots.erase(m_pivots.begin() + static_cast<std::ptrdiff_t>(i));
            m_placed.erase(m_placed.begin() + static_cast<std::ptrdiff_t>(i));
        }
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
    if (m_sortInFull) {
        SortExisting();
    } else {
        KeepOrder();
        PlaceNodes();
    }
    if (layerable) KeepInFrontOfWhatItCovers(layerable);
}

void KvoLayerController::KeepInFrontOfWhatItCovers(ILayerable* layerable) {
    const KvoObject* owner = layerable->Owner();
    platform::SceneNode* node = owner && owner->RootTransform() ? owner->RootTransform()->Node() : nullptr;
    if (!node || !node->Parent() || !IsFreeStanding(layerable)) return;
    const PosRect mine = WorldBounds(*node);
    // What it lies on, by address; then the frontmost of them is found in one walk of the children.
    std::vector<const platform::SceneNode*> covered;
    for (ILayerable* other : m_layerables) {
        if (other == layerable || !IsFreeStanding(other)) continue;
        const KvoObject* otherOwner = other->Owner();
        platform::SceneNode* otherNode =
            otherOwner && otherOwner->RootTransform() ? otherOwner->RootTransform()->Node() : nullptr;
        if (!otherNode || otherNode == node || otherNode->Parent() != node->Parent()) continue;
        if (!otherNode->ActiveInHierarchy() || !RectExt::Intersects(mine, WorldBounds(*otherNode))) continue;
        covered.push_back(otherNode);
    }
    if (covered.empty()) return;
    std::sort(covered.begin(), covered.end(), std::less<>());
    const auto& siblings = node->Parent()->Children();
    for (size_t i = siblings.size(); i-- > 0;) {
        if (siblings[i].get() == node) return;
        // Depth still orders everything apart from it; only what it lies on is drawn behind it.
        if (std::binary_search(covered.begin(), covered.end(), siblings[i].get(), std::less<>())) {
            node->SetSiblingIndex(static_cast<int>(i));
            return;
        }
    }
}

void KvoLayerController::SortExisting() {
    // Each pivot is read once; the order of equal pivots is not promised.
    std::vector<std::pair<float, ILayerable*>> keyed;
    keyed.reserve(m_layerables.size());
    for (ILayerable* layerable : m_layerables) keyed.emplace_back(layerable->Pivot(), layerable);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) {
        m_pivots[i] = keyed[i].first;
        m_layerables[i] = keyed[i].second;
    }
    m_placed.assign(m_layerables.size(), true);
    PlaceNodes();
}

void KvoLayerController::KeepOrder() {
    // A stable sort of the last order is the sort by (pivot, last place): the layerables that kept their
    // pivot are in that order already, the others are sorted by it and merged in.
    struct Entry {
        float pivot;
        size_t last;
        ILayerable* layerable;
    };
    std::vector<Entry> kept, moved;
    kept.reserve(m_layerables.size());
    for (size_t i = 0; i < m_layerables.size(); ++i) {
        const float pivot = m_layerables[i]->Pivot();
        (m_placed[i] && pivot == m_pivots[i] ? kept : moved).push_back({pivot, i, m_layerables[i]});
    }
    if (moved.empty()) return;
    const auto before = [](const Entry& a, const Entry& b) {
        return a.pivot < b.pivot || (!(b.pivot < a.pivot) && a.last < b.last);
    };
    std::sort(moved.begin(), moved.end(), before);
    std::vector<Entry> merged(m_layerables.size());
    std::merge(kept.begin(), kept.end(), moved.begin(), moved.end(), merged.begin(), before);
    for (size_t i = 0; i < merged.size(); ++i) {
        m_layerables[i] = merged[i].layerable;
        m_pivots[i] = merged[i].pivot;
    }
    m_placed.assign(m_layerables.size(), true);
}

void KvoLayerController::PlaceNodes() {
    // Per parent, its free-standing layerables' nodes, highest pivot first: the order SortLayer's calls
    // (each the owner's node made the last sibling) would leave them in.
    std::vector<std::pair<platform::SceneNode*, std::vector<platform::SceneNode*>>> byParent;
    for (auto it = m_layerables.rbegin(); it != m_layerables.rend(); ++it) {
        if (!IsFreeStanding(*it)) continue;
        platform::SceneNode* node = NodeOf((*it)->Owner());
        platform::SceneNode* parent = node ? node->Parent() : nullptr;
        if (!parent) continue;
        auto group = std::find_if(byParent.begin(), byParent.end(),
                                  [parent](const auto& entry) { return entry.first == parent; });
        if (group == byParent.end()) group = byParent.insert(byParent.end(), {parent, {}});
        group->second.push_back(node);
    }
    for (auto& [parent, nodes] : byParent) parent->MoveChildrenToEnd(nodes);
}

std::unique_ptr<IComponentController> MakeLayerController(KvoGameController& controller) {
    return std::make_unique<KvoLayerController>(controller.m_layerGroup.Get());
}

}  // namespace Mirovan::Kivo
