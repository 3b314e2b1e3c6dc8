/*
 * Remembers an object's starting position, rotation and parents, and later puts it back there and
 * lets it grow from scale 0. CacheInitialState has to run before anything moves the object, since
 * Reinit relies on what it stored. Reinit builds the growth tween, and Respawn then advances it by
 * dt on each call until it ends. SettledPlace answers where the object comes back while it is
 * being swallowed or is marked destroyed.
 */
#include "mirovan/kivo/object/destroyable/kvo_respawnable.h"

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/destroyable/kvo_destroyer.h"
#include "mirovan/tween/tween_chainer.h"
#include "mirovan/tween/tweens.h"

namespace Mirovan::Kivo {

using NRE = NodeRectExtensions;

KvoRespawnable::KvoRespawnable() = default;
KvoRespawnable::~KvoRespawnable() = default;

void KvoRespawnable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentBase::InitComponent(sceneStarter, gameController);
    m_gameController = gameController;
    CacheInitialState();
}

void KvoRespawnable::CacheInitialState() {
    platform::SceneNode* node = NodeOf(Owner());
    if (!node) return;
    m_originPos = NRE::Pos(node);
    m_originRotation = NRE::Rotation(node);
    m_originTrasformParent = node->Parent() ? node->Parent()->Handle() : platform::NodeHandle();
    m_originParent.Set(Owner()->Parent());
}

void KvoRespawnable::Reinit() {
    KvoComponentBase::Reinit();
    KvoObject* owner = Owner();
    platform::SceneNode* node = NodeOf(owner);
    if (!node) return;
    // Should the starting parent node have gone, the object comes back under the scene's object root.
    platform::SceneNode* parent = m_originTrasformParent.Get();
    if (!parent && m_gameController && m_gameController->MainRoot())
        parent = m_gameController->MainRoot()->Node();
    // The parent is set before the position, because m_originPos was read while the node stood
    // under its starting parent.
    if (parent && node->Parent() != parent) node->SetParent(parent, true);
    NRE::SetPos(node, m_hasRespawnPos ? m_respawnPos : m_originPos);
    NRE::SetRotation(node, m_originRotation);
    NRE::SetScale(node, platform::Vec2{0.f, 0.f});
    node->SetAsFirstSibling();
    owner->SetParent(m_originParent.Get());
    if (m_hasRespawnTween) owner->Tweener().PlayExistingTween(m_respawnTweenId);
    // Invisible for m_respawnTime, then grows back in a third of it.
    m_tween = std::make_unique<Tween::CTweenScale>(node, platform::Vec2{1.f, 1.f}, m_respawnTime / 3.f,
                                                   m_respawnTime, Tween::Easing::OutBounce,
                                                   Tween::TargetType::NodeRect);
    // With m_respawnTime 1.5 the object stays at scale 0 for 1.5 seconds and then grows for 0.5.
    m_tween->Play();
}

std::optional<SettledPlacement> KvoRespawnable::SettledPlace() const {
    KvoObject* owner = Owner();
    if (!owner) return std::nullopt;
    // On its way into a bin, or gone into it and growing back: it comes back here.
    bool swallowed = owner->IsDestroyed;
    // A swallowed node hangs under its destroyer's node, so the parent is the place to ask before
    // IsDestroyed is set.
    if (platform::SceneNode* parent = !swallowed && owner->Node() ? owner->Node()->Parent() : nullptr)
        if (const auto* bin = parent->GetComponent<KvoDestroyer>()) swallowed = bin->IsSwallowing(owner);
    if (!swallowed) return std::nullopt;
    return SettledPlacement{m_hasRespawnPos ? m_respawnPos : m_originPos, m_originParent.Get()};
}

bool KvoRespawnable::Respawn(float dt) {
    if (!m_tween) return false;
    if (m_tween->UpdateTween(dt)) return true;
    // Dropping the finished tween makes later calls return false at once, until Reinit builds a
    // new one.
    m_tween.reset();
    return false;
}

}  // namespace Mirovan::Kivo
