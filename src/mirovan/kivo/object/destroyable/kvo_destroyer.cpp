#include "mirovan/kivo/object/destroyable/kvo_destroyer.h"

#include <algorithm>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/object/collideable/collision_data.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/tween/tweens.h"

namespace Mirovan::Kivo {

KvoDestroyer::KvoDestroyer() = default;
KvoDestroyer::~KvoDestroyer() = default;

void KvoDestroyer::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    if (!m_tweener) m_tweener = std::make_unique<Tween::CTweenChainer>(Tween::TweenerType::Simultaneous);
}

bool KvoDestroyer::IsSwallowing(const KvoObject* target) const {
    platform::SceneNode* node = NodeOf(target);
    return std::any_of(m_swallows.begin(), m_swallows.end(),
                       [node](const auto& s) { return !s->done && s->target.Get() == node; });
}

bool KvoDestroyer::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    const auto* collision = dynamic_cast<const CollisionSenderEv*>(&ev);
    if (!collision) return false;
    for (const DestroyerEv& entry : m_destroyEvs) {
        if (!entry.Matches(ev, scope, false)) continue;
        const ICollider* dropped = collision->m_data.m_collider;
        KvoObject* target = dropped ? dropped->Owner() : nullptr;
        platform::SceneNode* targetNode = NodeOf(target);
        platform::SceneNode* ownNode = NodeOf(Owner());
        // The destroyer cannot swallow itself or an object it sits inside, and one collision event is
        // delivered more than once: an object already on its way in is not swallowed again.
        if (!targetNode || !ownNode || target == Owner() || targetNode->IsAncestorOf(ownNode) ||
            IsSwallowing(target))
            return false;
        Destruct(target, entry);
        return true;
    }
    return false;
}

void KvoDestroyer::Destruct(KvoObject* target, const DestroyerEv& destroyerEv) {
    platform::SceneNode* node = NodeOf(target);
    platform::SceneNode* ownNode = NodeOf(Owner());
    if (!node || !ownNode || !m_tweener) return;
    // Busy: it can no longer be dragged, and its pending collision checks are skipped.
    target->IsInAction = true;
    // Saved where it comes back from now on.
    target->MarkSaveChanged();
    node->SetParent(ownNode, true);

    auto swallow = std::make_unique<Swallow>();
    swallow->target = node->Handle();
    std::vector<Tween::ITween*> tweens;
    if (destroyerEv.m_destroyTweenId.empty()) {
        const platform::Vec2 inside =
            NodeRectExtensions::AnchorFromSize(ownNode, destroyerEv.m_anchorFromCenter);
        swallow->ownTweens.push_back(std::make_unique<Tween::CTweenMove>(
            node, inside, m_destroyTime, m_destroyEase, Tween::TargetType::NodeRect));
        swallow->ownTweens.push_back(std::make_unique<Tween::CTweenScale>(
            node, platform::Vec2{0.f, 0.f}, m_destroyTime, 0.f, m_destroyEase, Tween::TargetType::NodeRect));
        for (const auto& tween : swallow->ownTweens) tweens.push_back(tween.get());
    } else {
        tweens = target->Tweener().GetExistingTweens(destroyerEv.m_destroyTweenId);
    }

    Swallow* entry = swallow.get();
    m_swallows.push_back(std::move(swallow));
    m_tweener->PlayOnly(tweens, [this, entry, ev = destroyerEv] {
        entry->done = true;
        // The object is found again through its node: it may have gone while it was being swallowed.
        platform::SceneNode* gone = entry->target.Get();
        if (KvoObject* swallowed = gone ? gone->GetComponent<KvoObject>() : nullptr)
            OnTargetDestroyed(swallowed, ev);
    });
}

void KvoDestroyer::OnTargetDestroyed(KvoObject* target, const DestroyerEv& destroyerEv) {
    target->IsInAction = false;
    target->IsDestroyed = true;
    target->MarkSaveChanged();
    BroadcastEvent(destroyerEv.m_onDestroyedEv);
}

void KvoDestroyer::UpdateComponent(float dt) {
    if (!m_tweener) return;
    m_tweener->Update(dt);
    // The finished swallows' tweens go only now, after the player has let go of their set.
    std::erase_if(m_swallows, [](const auto& s) { return s->done; });
}

}  // namespace Mirovan::Kivo
