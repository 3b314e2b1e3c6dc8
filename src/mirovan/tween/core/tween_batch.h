// Compact storage shared by many tween players (a scene's play objects): the running move tweens that
// write a node rectangle's position, kept side by side as start, end, elapsed time, length, curve and the
// rectangle written. Each player keeps its tweens in one slot and advances it at the moment it always
// updated, so the frame's order of writes, callbacks and random draws is the one it always was: a frame in
// which every tween of the slot only interpolates is one flat loop here; any other frame (a delay, a step
// or a loop ending, a pause, anything that changes the set) hands the tweens back to their own objects
// and the player updates them as before, then offers them again.
// The batch owns its arrays only; players and tweens register themselves and are told when it goes.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "mirovan/tween/core/easing.h"
#include "platform/scene/node_rect.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Tween {

class TweenPlayer;

// A tween that can keep its running step in a batch. While it is there the batch owns the step's time;
// LeaveBatch gives it back. It also watches the node it writes, which takes it out when the node goes.
class ITweenBatchMember : public platform::INodeWatcher {
public:
    // The batch hands back the step's elapsed time; advanced tells whether any frame ran in the batch.
    virtual void LeaveBatch(float elapsed, bool advanced) = 0;

protected:
    ~ITweenBatchMember() = default;
};

class TweenBatch {
public:
    static constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();

    // What a tween offers: its interpolating step's position values and time, and the rectangle it writes.
    struct Move {
        float startX, startY, endX, endY;
        float elapsed, length;
        int32_t ease;
        platform::NodeRect* rect;
    };

    TweenBatch() = default;
    // Every tween still held gets its time back and every player its slot taken away.
    ~TweenBatch();
    TweenBatch(const TweenBatch&) = delete;
    TweenBatch& operator=(const TweenBatch&) = delete;

    uint32_t Attach(TweenPlayer* player);
    // Hands the slot's tweens back and frees it.
    void Detach(uint32_t slot);

    // One frame of the slot's tweens when every one of them only interpolates in it; otherwise they are
    // handed back untouched and the answer is false.
    bool Advance(uint32_t slot, float dt);
    // Hands the slot's tweens back to their objects with their time; the slot stays attached, empty.
    void Release(uint32_t slot);

    // Offering a slot's tweens: Begin, one Offer per tween in update order, then End. A tween that cannot
    // join makes End with ok false hand back those that did.
    void Begin(uint32_t slot);
    void Offer(ITweenBatchMember* member, const Move& move) { m_offers.push_back({member, move}); }
    void End(uint32_t slot, bool ok);

    bool IsHeld(uint32_t slot) const { return slot < m_slots.size() && m_slots[slot].count > 0; }
    size_t HeldTweens() const { return m_held; }

private:
    friend class TweenBatchRun;

    // A slot as a caller noted it, with its generation; kNoSlot for none. A noted slot that has been
    // freed since (or given to another player) is taken for none.
    struct Noted {
        uint32_t slot = kNoSlot;
        uint32_t generation = 0;
    };
    // Advance of each noted slot from `from` on, in order, while it answers true: where it stopped (`end`,
    // or the first one not advanced, its tweens handed back). A run writes rectangles only, no callbacks.
    const Noted* AdvanceRun(const Noted* from, const Noted* end, float dt);
    // The player that holds a noted slot, or none.
    TweenPlayer* PlayerOf(const Noted& noted) const {
        return IsNoted(m_slots.data(), m_slots.size(), noted) ? m_owners[noted.slot].player : nullptr;
    }
    // Changes whenever the slot is freed, so that a noted slot is not taken for another player's.
    uint32_t Generation(uint32_t slot) const { return m_slots[slot].generation; }

    // What a frame reads of a slot; who holds it and how many entries its range has room for are kept
    // apart (m_owners, by the same index), as only attaching, offering and the sweep read them.
    struct Slot {
        uint32_t first = 0;
        uint32_t count = 0;
        uint32_t generation = 0;
        // Whether a frame ran here since the tweens joined (their held values then lag behind).
        bool advanced = false;
    };
    struct Owner {
        TweenPlayer* player = nullptr;
        uint32_t capacity = 0;
    };
    struct Offered {
        ITweenBatchMember* member;
        Move move;
    };

    // Whether the noted slot, among `count` slots, is still the one noted (not freed since).
    static bool IsNoted(const Slot* slots, size_t count, const Noted& noted) {
        return noted.slot < count && slots[noted.slot].generation == noted.generation;
    }
    // One frame of the slot's tweens (entries taken from `moves`) when every one of them only interpolates
    // in it; otherwise nothing is written and the answer is false.
    static bool Interpolate(Move* moves, Slot& slot, float dt);
    // Interpolates entry k at that elapsed time (p of its length) and writes its rectangle.
    static void Write(Move& m, float elapsed, float p);
    void Place(uint32_t at, const Move& move, ITweenBatchMember* member);
    uint32_t Reserve(uint32_t slot, uint32_t count);
    void Compact();

    std::vector<Slot> m_slots;
    std::vector<Owner> m_owners;
    std::vector<uint32_t> m_freeSlots;
    // The entries, side by side as one frame reads them, and apart their tweens (read on the cold path
    // only); a slot's entries sit together in update order.
    std::vector<Move> m_moves;
    std::vector<ITweenBatchMember*> m_member;
    // Entries given up by slots that moved to a bigger range.
    size_t m_holes = 0;
    size_t m_held = 0;
    std::vector<Offered> m_offers;
};

// Players in the order a caller updates them (a scene's play objects), each noted with its slot in one
// batch, so that a run of them whose moves only interpolate in a frame is advanced in one loop. A place
// whose player has left the batch since, or whose slot went to another player, reads as none. The caller
// owns the list; the batch must outlive it.
class TweenBatchRun {
public:
    explicit TweenBatchRun(TweenBatch& batch) : m_batch(batch) {}

    // `count` places, none noted.
    void Reset(size_t count) { m_noted.assign(count, {}); }
    // Notes at place i the player's slot when it keeps its moves in this batch; none for no player.
    void Note(size_t i, const TweenPlayer* player);
    // Advances the places from `from` on, in order, while each one's moves only interpolate in this frame:
    // the first place not advanced (its moves handed back to its player), or the count. Only rectangles
    // are written, no callback runs.
    size_t Advance(size_t from, float dt) {
        const TweenBatch::Noted* noted = m_noted.data();
        return static_cast<size_t>(m_batch.AdvanceRun(noted + from, noted + m_noted.size(), dt) - noted);
    }
    // The player noted at place i while it is still there, or none.
    TweenPlayer* PlayerAt(size_t i) const { return m_batch.PlayerOf(m_noted[i]); }

private:
    TweenBatch& m_batch;
    std::vector<TweenBatch::Noted> m_noted;
};

inline void TweenBatch::Write(Move& m, float elapsed, float p) {
    // The same arithmetic as the step's own update, so the values are the same to the bit.
    m.elapsed = elapsed;
    float e = CEasings::GetEasing(p, m.ease);
    if (!(e >= 0.f))
        e = 0.f;
    else if (e > 1.f)
        e = 1.f;
    m.rect->SetAnchoredPosition({m.startX + e * (m.endX - m.startX), m.startY + e * (m.endY - m.startY)});
}

inline bool TweenBatch::Interpolate(Move* moves, Slot& slot, float dt) {
    Move* const first = moves + slot.first;
    Move* const end = first + slot.count;
    // A step that ends in this frame (or a length that reads as none) takes the whole slot back to the
    // tweens' own update, which knows every rule.
    if (slot.count == 1) {
        const float elapsed = first->elapsed + dt;
        const float p = elapsed / first->length;
        if (!(p <= 1.f)) return false;
        Write(*first, elapsed, p);
        slot.advanced = true;
        return true;
    }
    for (const Move* m = first; m < end; ++m)
        if (!((m->elapsed + dt) / m->length <= 1.f)) return false;
    for (Move* m = first; m < end; ++m) {
        const float elapsed = m->elapsed + dt;
        Write(*m, elapsed, elapsed / m->length);
    }
    slot.advanced = true;
    return true;
}

inline bool TweenBatch::Advance(uint32_t s, float dt) {
    Slot& slot = m_slots[s];
    if (slot.count == 0) return false;
    if (Interpolate(m_moves.data(), slot, dt)) return true;
    Release(s);
    return false;
}

}  // namespace Mirovan::Tween
