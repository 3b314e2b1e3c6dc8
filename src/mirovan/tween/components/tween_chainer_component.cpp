/*
 * Forwards scene calls to a chainer that exists only from Start onwards, hence the null test in
 * the other methods.
 */
#include "mirovan/tween/components/tween_chainer_component.h"

namespace Mirovan::Tween {

void TweenChainer::Start() {
    m_tweener = std::make_unique<CTweenChainer>(m_tweenerType);
    m_tweener->Add(Node(), true);
    Replay();
}

void TweenChainer::Update(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

void TweenChainer::Play(std::string_view tweenId) {
    if (m_tweener) m_tweener->PlayExistingTween(tweenId);
}

void TweenChainer::Stop() {
    if (m_tweener) m_tweener->Stop();
}

void TweenChainer::FastForward() {
    if (m_tweener) m_tweener->FastForward();
}

void TweenChainer::Replay() {
    if (!m_tweener) return;
    // Ends what is still running so the start-up ids do not begin on top of it; when called from
    // Start, nothing is running yet.
    m_tweener->FastForward();
    m_tweener->PlayExistingTween(m_playOnAwake);
}

}  // namespace Mirovan::Tween
