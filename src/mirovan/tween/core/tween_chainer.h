// Named sets of tweens. A CTweenChainer is a pool of tweens looked up by id; starting an id makes a
// TweenChunk (the set, with an optional callback when all of it is done) that its TweenPlayer plays,
// every set at once (Simultaneous) or one after another (StepByStep). The owner advances the chainer
// once per frame. The chainer owns its player and chunks, never the tweens: it holds them by weak
// handle, and a tween that has gone is skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mirovan/tween/core/itween.h"
#include "platform/base/enum_names.h"

namespace platform {
class SceneNode;
}

namespace Mirovan::Tween {

// Simultaneous: every running set advances every frame. StepByStep: only the oldest one does.
enum class TweenerType : int32_t { Simultaneous = 0, StepByStep = 1 };
PLATFORM_ENUM_NAMES(TweenerType, "Simultaneous", "StepByStep")

// A started set: its own copy of the tweens, without duplicates, in the order added.
class TweenChunk {
public:
    TweenChunk(std::span<ITween* const> tweens, OnCompleteCallback callback);

    // Plays every tween of the set.
    void Start();
    // Updates every tween of the set, whatever the earlier ones answered. When none is still running
    // the callback runs and the answer is false.
    bool UpdateChunk(float dt);
    void FastForward();
    void Stop();
    // Stops every tween of the set whose id matches and takes it out of the set.
    void Stop(std::string_view tweenId);

    size_t Size() const { return m_tweens.size(); }

private:
    friend class TweenPlayer;
    // UpdateChunk from the tween at index `from` on, with what the tweens before it answered.
    bool UpdateFrom(size_t from, float dt, bool running);

    std::vector<TweenHandle> m_tweens;
    std::shared_ptr<const OnCompleteCallback> m_callback;
};

class TweenPlayer final : private ITweenWatcher {
public:
    explicit TweenPlayer(TweenerType type);
    ~TweenPlayer();
    TweenPlayer(const TweenPlayer&) = delete;
    TweenPlayer& operator=(const TweenPlayer&) = delete;

    // Starts the chunk's tweens, then appends it.
    void Add(TweenChunk chunk);
    // Advances the chunks; a chunk that completes is removed and the next one is advanced in the same
    // frame with the same dt. True while chunks remain. Callbacks may drop the player itself.
    bool UpdateContainer(float dt);
    // Every chunk to its end, oldest first; no chunk callback runs.
    void FastForward();
    // Every chunk stopped where it is; no chunk callback runs.
    void Stop();
    // Drops the chunks; their tweens are not touched.
    void Clear();
    // Stops the tweens of that id in every chunk; the chunks stay.
    void Remove(std::string_view tweenId);

    size_t Count() const { return m_chunks.size(); }

    // Keeps the running tweens in a batch's storage on the frames that only interpolate them (a scene
    // gives all of its play objects' players one). Only a Simultaneous player takes one; the batch must
    // outlive the player or tell it that it goes (BatchGone).
    void UseBatch(TweenBatch* batch);
    void BatchGone() {
        m_batch = nullptr;
        m_batchSlot = UINT32_MAX;
    }
    bool IsInBatch() const;
    TweenBatch* Batch() const { return m_batch; }

private:
    // Reads the slot this player holds in its batch.
    friend class TweenBatchRun;
    // What the outermost update in progress keeps: chunks taken out meanwhile (a callback may remove the
    // very chunk that is calling it) and whether the player itself has gone. Freed when that update ends,
    // so a frame costs no reference counting.
    struct Update {
        std::vector<std::unique_ptr<TweenChunk>> retired;
        bool gone = false;
    };
    // Installs an Update for the outermost call on the player and takes it down again, unless the
    // player went meanwhile.
    class Guard;
    void Erase(const TweenChunk* chunk);
    void Retire(std::unique_ptr<TweenChunk> chunk);

    // The run: every live tween of every set, in update order, as raw pointers with their place in their
    // set, and where each set ends. The frame's update walks it instead of reaching each tween through its
    // set and its handle. It is made again after any change to the sets or when one of its tweens goes
    // (the tweens tell the player); the generation tells an update in progress that it changed meanwhile.
    struct RunEntry {
        ITween* tween;
        size_t index;
    };
    void TweenGone(ITween* tween) override;
    // Any change to the sets also takes the tweens out of the batch (they are offered again after the
    // next update).
    void Invalidate();
    void OfferToBatch();
    void Rebuild();
    void UnwatchAll();

    std::vector<std::unique_ptr<TweenChunk>> m_chunks;
    TweenerType m_type;
    TweenBatch* m_batch = nullptr;
    uint32_t m_batchSlot = UINT32_MAX;
    Update* m_update = nullptr;
    bool m_runValid = false;
    uint64_t m_runGeneration = 0;
    std::vector<RunEntry> m_run;
    std::vector<size_t> m_runEnds;
    // The live tweens of the run, which this player watches (one in several sets is listed again).
    std::vector<ITween*> m_watched;
};

class CTweenChainer {
public:
    CTweenChainer() : CTweenChainer(TweenerType::Simultaneous) {}
    explicit CTweenChainer(TweenerType type) : m_tweener(type) {}
    CTweenChainer(const CTweenChainer&) = delete;
    CTweenChainer& operator=(const CTweenChainer&) = delete;

    bool IsPlaying() const { return m_tweener.Count() > 0; }

    // Sets the tween up and pools it (once, however often it is added).
    CTweenChainer& Add(ITween* tween);
    CTweenChainer& Add(std::span<ITween* const> tweens);
    // The tweens on the node, or with includeChildren on the node and every descendant, inactive included.
    CTweenChainer& Add(platform::SceneNode* node, bool includeChildren);
    // The tweens on each node alone.
    CTweenChainer& Add(std::span<platform::SceneNode* const> nodes);

    // One set of the pool members of these ids that are not playing yet. False, and no callback ever,
    // when no id is given or nothing could start.
    bool PlayExistingTween(std::span<const std::string> ids, OnCompleteCallback callback = nullptr);
    bool PlayExistingTween(std::string_view id, OnCompleteCallback callback = nullptr);
    // One set of the whole pool; members already playing start again from where they are.
    void PlayExistingAll(OnCompleteCallback callback = nullptr);
    // One set of the given tweens (pool members or not).
    void PlayOnly(std::span<ITween* const> tweens, OnCompleteCallback callback = nullptr);

    bool Update(float dt) { return m_tweener.UpdateContainer(dt); }
    void UseBatch(TweenBatch* batch) { m_tweener.UseBatch(batch); }
    void FastForward() { m_tweener.FastForward(); }
    void Stop() { m_tweener.Stop(); }
    void Clear() { m_tweener.Clear(); }
    void StopTween(std::string_view id) { m_tweener.Remove(id); }

    bool IsTweenPlaying(std::string_view id) const;
    bool IsTweensPlaying(std::span<const std::string> ids) const;
    // The first pool member of that id, or none.
    ITween* GetExistingTween(std::string_view id) const;
    std::vector<ITween*> GetExistingTweens(std::string_view id) const;

    TweenPlayer& Player() { return m_tweener; }
    // The live pool members in the order added.
    std::vector<ITween*> Pool() const;

private:
    TweenPlayer m_tweener;
    std::vector<TweenHandle> m_tweens;
};

}  // namespace Mirovan::Tween
