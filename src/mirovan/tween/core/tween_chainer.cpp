#include "mirovan/tween/core/tween_chainer.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "mirovan/generics/string_ext.h"
#include "platform/scene_node.h"

namespace Mirovan::Tween {

namespace {

bool Contains(const std::vector<TweenHandle>& handles, const ITween* tween) {
    return std::any_of(handles.begin(), handles.end(),
                       [tween](const TweenHandle& h) { return h.Get() == tween; });
}

bool IdMatches(const ITween& tween, std::string_view id) {
    return StringExt::IsEqual(tween.TweenId(), id);
}

}  // namespace

// --- TweenChunk ---

TweenChunk::TweenChunk(std::span<ITween* const> tweens, OnCompleteCallback callback)
    : m_callback(callback ? std::make_shared<const OnCompleteCallback>(std::move(callback)) : nullptr) {
    m_tweens.reserve(tweens.size());
    // Duplicates are found by address; a whole pool played at once may hold thousands of tweens.
    std::unordered_set<const ITween*> seen;
    seen.reserve(tweens.size());
    for (ITween* tween : tweens)
        if (tween && seen.insert(tween).second) m_tweens.push_back(tween->Handle());
}

void TweenChunk::Start() {
    for (size_t i = 0; i < m_tweens.size(); ++i)
        if (ITween* tween = m_tweens[i].Get()) tween->Play();
}

bool TweenChunk::UpdateChunk(float dt) {
    bool running = false;
    // By index: a tween's own callback may take tweens out of this set.
    for (size_t i = 0; i < m_tweens.size(); ++i)
        if (ITween* tween = m_tweens[i].Get()) running = tween->UpdateTween(dt) || running;
    if (running) return true;
    if (m_callback) {
        const std::shared_ptr<const OnCompleteCallback> callback = m_callback;
        (*callback)();
    }
    return false;
}

void TweenChunk::FastForward() {
    for (size_t i = 0; i < m_tweens.size(); ++i)
        if (ITween* tween = m_tweens[i].Get()) tween->FastForward();
}

void TweenChunk::Stop() {
    for (size_t i = 0; i < m_tweens.size(); ++i)
        if (ITween* tween = m_tweens[i].Get()) tween->Stop();
}

void TweenChunk::Stop(std::string_view tweenId) {
    for (size_t i = 0; i < m_tweens.size();) {
        ITween* tween = m_tweens[i].Get();
        if (tween && IdMatches(*tween, tweenId)) {
            tween->Stop();
            m_tweens.erase(m_tweens.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// --- TweenPlayer ---

TweenPlayer::TweenPlayer(TweenerType type) : m_type(type) {}

void TweenPlayer::Add(TweenChunk chunk) {
    auto shared = std::make_shared<TweenChunk>(std::move(chunk));
    shared->Start();
    m_chunks.push_back(std::move(shared));
}

void TweenPlayer::Erase(const std::shared_ptr<TweenChunk>& chunk) {
    auto it = std::find(m_chunks.begin(), m_chunks.end(), chunk);
    if (it != m_chunks.end()) m_chunks.erase(it);
}

bool TweenPlayer::UpdateContainer(float dt) {
    const std::weak_ptr<bool> alive = m_alive;
    size_t i = 0;
    while (i < m_chunks.size()) {
        // Held for the call: a callback may clear the list or drop this player.
        const std::shared_ptr<TweenChunk> chunk = m_chunks[i];
        const bool running = chunk->UpdateChunk(dt);
        if (alive.expired()) return false;
        if (!running) {
            // Same index next: the following chunk advances in this frame with the same dt.
            if (i < m_chunks.size() && m_chunks[i] == chunk)
                m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(i));
            else
                Erase(chunk);
            continue;
        }
        if (m_type == TweenerType::StepByStep) break;
        ++i;
    }
    return !m_chunks.empty();
}

void TweenPlayer::FastForward() {
    while (!m_chunks.empty()) {
        const std::shared_ptr<TweenChunk> chunk = m_chunks.front();
        chunk->FastForward();
        Erase(chunk);
    }
}

void TweenPlayer::Stop() {
    while (!m_chunks.empty()) {
        const std::shared_ptr<TweenChunk> chunk = m_chunks.front();
        chunk->Stop();
        Erase(chunk);
    }
}

void TweenPlayer::Remove(std::string_view tweenId) {
    const std::vector<std::shared_ptr<TweenChunk>> chunks = m_chunks;
    for (const auto& chunk : chunks) chunk->Stop(tweenId);
}

// --- CTweenChainer ---

CTweenChainer& CTweenChainer::Add(ITween* tween) {
    if (!tween) return *this;
    tween->Setup();
    if (!Contains(m_tweens, tween)) m_tweens.push_back(tween->Handle());
    return *this;
}

CTweenChainer& CTweenChainer::Add(std::span<ITween* const> tweens) {
    for (ITween* tween : tweens) Add(tween);
    return *this;
}

CTweenChainer& CTweenChainer::Add(platform::SceneNode* node, bool includeChildren) {
    if (!node) return *this;
    const std::vector<ITween*> tweens =
        includeChildren ? node->GetComponentsInChildren<ITween>() : node->GetComponents<ITween>();
    return Add(std::span<ITween* const>(tweens));
}

CTweenChainer& CTweenChainer::Add(std::span<platform::SceneNode* const> nodes) {
    for (platform::SceneNode* node : nodes) Add(node, false);
    return *this;
}

bool CTweenChainer::PlayExistingTween(std::span<const std::string> ids, OnCompleteCallback callback) {
    if (ids.empty()) return false;
    std::vector<ITween*> set;
    for (const std::string& id : ids)
        for (const TweenHandle& handle : m_tweens) {
            ITween* tween = handle.Get();
            // Members already playing are left alone: neither restarted nor added.
            if (tween && IdMatches(*tween, id) && !tween->IsPlaying()) set.push_back(tween);
        }
    if (set.empty()) return false;
    m_tweener.Add(TweenChunk(set, std::move(callback)));
    return true;
}

bool CTweenChainer::PlayExistingTween(std::string_view id, OnCompleteCallback callback) {
    const std::string ids[] = {std::string(id)};
    return PlayExistingTween(std::span<const std::string>(ids), std::move(callback));
}

void CTweenChainer::PlayExistingAll(OnCompleteCallback callback) {
    const std::vector<ITween*> pool = Pool();
    m_tweener.Add(TweenChunk(pool, std::move(callback)));
}

void CTweenChainer::PlayOnly(std::span<ITween* const> tweens, OnCompleteCallback callback) {
    m_tweener.Add(TweenChunk(tweens, std::move(callback)));
}

bool CTweenChainer::IsTweenPlaying(std::string_view id) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [id](const TweenHandle& h) {
        const ITween* tween = h.Get();
        return tween && tween->IsPlaying() && IdMatches(*tween, id);
    });
}

bool CTweenChainer::IsTweensPlaying(std::span<const std::string> ids) const {
    return std::any_of(ids.begin(), ids.end(), [this](const std::string& id) { return IsTweenPlaying(id); });
}

ITween* CTweenChainer::GetExistingTween(std::string_view id) const {
    for (const TweenHandle& handle : m_tweens)
        if (ITween* tween = handle.Get(); tween && IdMatches(*tween, id)) return tween;
    return nullptr;
}

std::vector<ITween*> CTweenChainer::GetExistingTweens(std::string_view id) const {
    std::vector<ITween*> out;
    for (const TweenHandle& handle : m_tweens)
        if (ITween* tween = handle.Get(); tween && IdMatches(*tween, id)) out.push_back(tween);
    return out;
}

std::vector<ITween*> CTweenChainer::Pool() const {
    std::vector<ITween*> out;
    out.reserve(m_tweens.size());
    for (const TweenHandle& handle : m_tweens)
        if (ITween* tween = handle.Get()) out.push_back(tween);
    return out;
}

}  // namespace Mirovan::Tween
