#include "mirovan/tween/core/tween_chainer.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "mirovan/generics/string_ext.h"
#include "mirovan/tween/core/tween_batch.h"
#include "platform/scene/scene_node.h"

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
    return UpdateFrom(0, dt, false);
}

bool TweenChunk::UpdateFrom(size_t from, float dt, bool running) {
    // By index: a tween's own callback may take tweens out of this set.
    for (size_t i = from; i < m_tweens.size(); ++i)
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

class TweenPlayer::Guard {
public:
    explicit Guard(TweenPlayer& player) : m_player(player), m_outermost(player.m_update == nullptr) {
        if (m_outermost) player.m_update = &m_own;
        m_shared = player.m_update;
    }
    ~Guard() {
        if (m_outermost && !m_own.gone) m_player.m_update = nullptr;
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    bool Outermost() const { return m_outermost; }
    // Whether the player is gone: then nothing of it may be touched.
    bool Gone() const { return m_shared->gone; }

private:
    TweenPlayer& m_player;
    bool m_outermost;
    Update m_own;
    // The outermost call's Update, on a frame below this one, so it outlives the player.
    const Update* m_shared = nullptr;
};

TweenPlayer::TweenPlayer(TweenerType type) : m_type(type) {}

TweenPlayer::~TweenPlayer() {
    if (m_batch) m_batch->Detach(m_batchSlot);
    UnwatchAll();
    if (!m_update) return;
    // Dropped by a callback: the update in progress ends at once and frees the chunks after the call.
    m_update->gone = true;
    for (auto& chunk : m_chunks) m_update->retired.push_back(std::move(chunk));
}

void TweenPlayer::Add(TweenChunk chunk) {
    auto owned = std::make_unique<TweenChunk>(std::move(chunk));
    owned->Start();
    Invalidate();
    m_chunks.push_back(std::move(owned));
}

void TweenPlayer::Retire(std::unique_ptr<TweenChunk> chunk) {
    Invalidate();
    if (m_update) m_update->retired.push_back(std::move(chunk));
}

void TweenPlayer::Invalidate() {
    m_runValid = false;
    ++m_runGeneration;
    if (m_batch) m_batch->Release(m_batchSlot);
}

void TweenPlayer::UseBatch(TweenBatch* batch) {
    if (m_batch == batch || m_type != TweenerType::Simultaneous) return;
    if (m_batch) m_batch->Detach(m_batchSlot);
    m_batch = batch;
    m_batchSlot = batch ? batch->Attach(this) : UINT32_MAX;
}

bool TweenPlayer::IsInBatch() const {
    return m_batch && m_batch->IsHeld(m_batchSlot);
}

void TweenPlayer::OfferToBatch() {
    // Every set must have a live tween: an emptied set completes at its next update, which the batch
    // would not see.
    size_t begin = 0;
    for (const size_t end : m_runEnds) {
        if (end == begin) return;
        begin = end;
    }
    m_batch->Begin(m_batchSlot);
    bool ok = true;
    for (const RunEntry& entry : m_run)
        if (!entry.tween->JoinBatch(*m_batch, m_batchSlot)) {
            ok = false;
            break;
        }
    m_batch->End(m_batchSlot, ok);
}

void TweenPlayer::TweenGone(ITween* tween) {
    Invalidate();
    // The player stops watching all of them: when a whole pool goes, only the first one costs.
    for (ITween* watched : m_watched)
        if (watched != tween) watched->Unwatch(this);
    m_watched.clear();
}

void TweenPlayer::UnwatchAll() {
    for (ITween* tween : m_watched) tween->Unwatch(this);
    m_watched.clear();
}

void TweenPlayer::Rebuild() {
    UnwatchAll();
    m_run.clear();
    m_runEnds.clear();
    for (const auto& chunk : m_chunks) {
        for (size_t i = 0; i < chunk->m_tweens.size(); ++i)
            if (ITween* tween = chunk->m_tweens[i].Get()) {
                m_run.push_back({tween, i});
                // A tween holds a watcher once; one in several sets is listed again in m_watched, which only
                // repeats a harmless Unwatch.
                tween->Watch(this);
                m_watched.push_back(tween);
            }
        m_runEnds.push_back(m_run.size());
    }
    m_runValid = true;
    ++m_runGeneration;
}

void TweenPlayer::Erase(const TweenChunk* chunk) {
    auto it =
        std::find_if(m_chunks.begin(), m_chunks.end(), [chunk](const auto& c) { return c.get() == chunk; });
    if (it == m_chunks.end()) return;
    std::unique_ptr<TweenChunk> taken = std::move(*it);
    m_chunks.erase(it);
    Retire(std::move(taken));
}

void TweenPlayer::Clear() {
    Invalidate();
    std::vector<std::unique_ptr<TweenChunk>> taken = std::move(m_chunks);
    m_chunks.clear();
    for (auto& chunk : taken) Retire(std::move(chunk));
}

bool TweenPlayer::UpdateContainer(float dt) {
    // Most of a scene's players have nothing playing most of the time.
    if (m_chunks.empty()) return false;
    // A frame in which every tween only interpolates runs in the batch; it changes no set.
    if (m_batch && m_batch->Advance(m_batchSlot, dt)) return true;
    // A nested update (from a callback) shares the outermost one's keep.
    const Guard guard(*this);
    if (!m_runValid) Rebuild();
    // The run serves while nothing changes the sets; after a change the rest of the frame goes set by set.
    const uint64_t generation = m_runGeneration;
    size_t i = 0;
    size_t r = 0;
    while (i < m_chunks.size()) {
        TweenChunk* chunk = m_chunks[i].get();
        bool running = false;
        if (m_runGeneration == generation) {
            const size_t end = m_runEnds[i];
            bool walked = true;
            for (; r < end; ++r) {
                const RunEntry entry = m_run[r];
                running = entry.tween->UpdateTween(dt) || running;
                // A callback changed the sets, dropped a tween or the player: the set goes on as it always
                // did, from the next tween in it.
                if (guard.Gone() || m_runGeneration != generation) {
                    running = chunk->UpdateFrom(entry.index + 1, dt, running);
                    walked = false;
                    break;
                }
            }
            if (walked) running = chunk->UpdateFrom(chunk->m_tweens.size(), dt, running);
        } else {
            running = chunk->UpdateChunk(dt);
        }
        if (guard.Gone()) return false;
        if (!running) {
            // Same index next: the following chunk advances in this frame with the same dt.
            if (i < m_chunks.size() && m_chunks[i].get() == chunk) {
                Retire(std::move(m_chunks[i]));
                m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                Erase(chunk);
            }
            continue;
        }
        if (m_type == TweenerType::StepByStep) break;
        ++i;
    }
    // Offered again once the frame is over and nothing changed the sets meanwhile.
    if (m_batch && guard.Outermost() && m_runValid && m_runGeneration == generation && !m_chunks.empty())
        OfferToBatch();
    return !m_chunks.empty();
}

void TweenPlayer::FastForward() {
    const Guard guard(*this);
    while (!m_chunks.empty()) {
        TweenChunk* chunk = m_chunks.front().get();
        chunk->FastForward();
        if (guard.Gone()) return;
        Erase(chunk);
    }
}

void TweenPlayer::Stop() {
    const Guard guard(*this);
    while (!m_chunks.empty()) {
        TweenChunk* chunk = m_chunks.front().get();
        chunk->Stop();
        if (guard.Gone()) return;
        Erase(chunk);
    }
}

void TweenPlayer::Remove(std::string_view tweenId) {
    Invalidate();
    // Every chunk there at the start, even one that goes meanwhile (it is kept until the guard ends).
    const Guard guard(*this);
    std::vector<TweenChunk*> chunks;
    chunks.reserve(m_chunks.size());
    for (const auto& chunk : m_chunks) chunks.push_back(chunk.get());
    for (TweenChunk* chunk : chunks) {
        chunk->Stop(tweenId);
        if (guard.Gone()) return;
    }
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
