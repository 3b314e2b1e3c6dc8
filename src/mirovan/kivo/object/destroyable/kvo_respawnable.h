// Coming back after being thrown away: a destroyed object with a respawnable is reset by the
// destruction controller, returns to where it started (or to a configured place) at scale 0, waits
// m_respawnTime seconds and grows back with a bounce. The component owns its growth tween; the nodes
// and objects it remembers belong to the scene.
#pragma once

#include <memory>
#include <string>

#include "mirovan/kivo/object/core/kvo_component.h"
#include "mirovan/tween/tween_fwd.h"
#include "platform/base/math.h"
#include "platform/scene/component_handle.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Kivo {

class IRespawnable : public virtual IComponent {
public:
    // The return has been started.
    virtual bool HasRespawned() const = 0;
    virtual void SetHasRespawned(bool hasRespawned) = 0;
    // Advances the return; true while it is still playing.
    virtual bool Respawn(float dt) = 0;
};

class KvoRespawnable : public KvoComponentBase, public IRespawnable, public ISettlingComponent {
public:
    float m_respawnTime = 0.f;
    bool m_hasRespawnPos = false;
    platform::Vec2 m_respawnPos;
    bool m_hasRespawnTween = false;
    std::string m_respawnTweenId;

    template <class V>
    void Fields(V& f) {
        f("m_respawnTime", m_respawnTime);
        f("m_hasRespawnPos", m_hasRespawnPos);
        f("m_respawnPos", m_respawnPos);
        f("m_hasRespawnTween", m_hasRespawnTween);
        f("m_respawnTweenId", m_respawnTweenId);
    }

    KvoRespawnable();
    ~KvoRespawnable() override;

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // Remembers the starting place: before any saved state is loaded.
    void CacheInitialState();
    // Puts the owner back where it started, at scale 0 behind its siblings, and starts the growth.
    void Reinit() override;
    bool Respawn(float dt) override;
    bool HasRespawned() const override { return m_hasRespawned; }
    // While swallowed or growing back: where it comes back.
    std::optional<SettledPlacement> SettledPlace() const override;
    void SetHasRespawned(bool hasRespawned) override { m_hasRespawned = hasRespawned; }

    KvoObject* OriginParent() const { return m_originParent.Get(); }

private:
    std::unique_ptr<Tween::CTweenScale> m_tween;
    platform::Vec2 m_originPos;
    float m_originRotation = 0.f;
    platform::CompHandle<KvoObject> m_originParent;
    platform::NodeHandle m_originTrasformParent;
    bool m_hasRespawned = false;
    IGameController* m_gameController = nullptr;
};

}  // namespace Mirovan::Kivo
