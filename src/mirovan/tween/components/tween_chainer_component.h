// The stand-alone chainer behaviour: when its node starts it pools every tween behaviour on the node and
// below, plays its start-up ids, and advances them every frame. Play, Stop, FastForward and Replay are
// there for scene events and buttons to call. It owns its chainer; the behaviours belong to their nodes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mirovan/tween/core/tween_chainer.h"
#include "platform/scene/component.h"

namespace Mirovan::Tween {

class TweenChainer : public platform::Component {
public:
    TweenerType m_tweenerType = TweenerType::Simultaneous;
    std::vector<std::string> m_playOnAwake;

    template <class V>
    void Fields(V& f) {
        f("m_tweenerType", m_tweenerType);
        f("m_playOnAwake", m_playOnAwake);
    }

    void Start() override;
    void Update(float dt) override;

    // Plays that one id, without callback. Before the node starts these do nothing.
    void Play(std::string_view tweenId);
    void Stop();
    void FastForward();
    // Every running set to its end, then the start-up ids again.
    void Replay();

    CTweenChainer* Tweener() const { return m_tweener.get(); }

private:
    std::unique_ptr<CTweenChainer> m_tweener;
};

}  // namespace Mirovan::Tween
