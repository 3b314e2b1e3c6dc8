// Throwing away: a destroyer (a bin, a mouth) swallows the object that a collision event names as
// the dropped one. The object is drawn in and scaled down to zero (or runs its own disappearing tweens),
// is marked destroyed, and the destroyer sends its event. The destroyer owns the tweens it makes
// and its own chainer; the swallowed object's node moves under the destroyer's node and stays there.
#pragma once

#include <memory>
#include <vector>

#include "mirovan/kivo/object/core/event_records.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "mirovan/tween/core/easing.h"
#include "mirovan/tween/tween_fwd.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Kivo {

class KvoDestroyer : public KvoComponentActive, public IUpdateableComponent {
public:
    static constexpr float m_destroyTime = 0.3f;
    static constexpr Tween::Easing m_destroyEase = Tween::Easing::InOutQuad;

    std::vector<DestroyerEv> m_destroyEvs;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_destroyEvs", m_destroyEvs);
    }

    KvoDestroyer();
    ~KvoDestroyer() override;

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // True when a collision event matched an entry and a destruction started.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;

    void Destruct(KvoObject* target, const DestroyerEv& destroyerEv);
    void OnTargetDestroyed(KvoObject* target, const DestroyerEv& destroyerEv);

    // Objects being swallowed right now.
    size_t SwallowCount() const { return m_swallows.size(); }
    // Whether the object is on its way in.
    bool IsSwallowing(const KvoObject* target) const;

private:
    struct Swallow {
        platform::NodeHandle target;
        std::vector<std::unique_ptr<Tween::ITween>> ownTweens;
        bool done = false;
    };

    std::unique_ptr<Tween::CTweenChainer> m_tweener;
    // Boxed so that a completion callback can mark its entry while the list grows.
    std::vector<std::unique_ptr<Swallow>> m_swallows;
};

}  // namespace Mirovan::Kivo
