#include "mirovan/tween/core/tween_batch.h"

#include <type_traits>
#include <utility>

#include "mirovan/tween/core/tween_chainer.h"
#include "platform/services/misuse.h"

namespace Mirovan::Tween {

namespace {

// Holes are swept out once they outnumber the entries in use (and are more than a few).
constexpr size_t kFewHoles = 256;

}  // namespace

TweenBatch::~TweenBatch() {
    for (uint32_t s = 0; s < m_slots.size(); ++s) {
        if (!m_owners[s].player) continue;
        Release(s);
        m_owners[s].player->BatchGone();
    }
}

uint32_t TweenBatch::Attach(TweenPlayer* player) {
    uint32_t s;
    if (!m_freeSlots.empty()) {
        s = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        s = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
        m_owners.emplace_back();
    }
    const uint32_t generation = m_slots[s].generation;
    m_slots[s] = Slot{};
    m_slots[s].generation = generation;
    m_owners[s] = {player, 0};
    return s;
}

void TweenBatch::Detach(uint32_t s) {
    // A slot let go twice would be handed to two players at once.
    if (PLATFORM_MISUSE(s >= m_slots.size() || !m_owners[s].player,
                        "a tween batch slot let go after its end"))
        return;
    Release(s);
    m_holes += m_owners[s].capacity;
    const uint32_t generation = m_slots[s].generation + 1;
    m_slots[s] = Slot{};
    m_slots[s].generation = generation;
    m_owners[s] = {};
    m_freeSlots.push_back(s);
}

void TweenBatch::Release(uint32_t s) {
    Slot& slot = m_slots[s];
    const uint32_t first = slot.first, end = first + slot.count;
    const bool advanced = slot.advanced;
    m_held -= slot.count;
    slot.count = 0;
    slot.advanced = false;
    // The slot is empty before any tween hears of it, so nothing it does from here reaches these entries.
    for (uint32_t k = first; k < end; ++k) m_member[k]->LeaveBatch(m_moves[k].elapsed, advanced);
}

const TweenBatch::Noted* TweenBatch::AdvanceRun(const Noted* it, const Noted* end, float dt) {
    // Nothing in a run adds or frees entries or slots until the one that stops it is handed back, so the
    // entries' address is taken once.
    Move* const moves = m_moves.data();
    Slot* const slots = m_slots.data();
    const size_t slotCount = m_slots.size();
    for (; it != end; ++it) {
        if (!IsNoted(slots, slotCount, *it)) break;
        Slot& slot = slots[it->slot];
        if (slot.count == 0) break;
        if (!Interpolate(moves, slot, dt)) {
            Release(it->slot);
            break;
        }
    }
    return it;
}

void TweenBatchRun::Note(size_t i, const TweenPlayer* player) {
    m_noted[i] = {};
    if (player && player->m_batch == &m_batch && player->m_batchSlot != TweenBatch::kNoSlot)
        m_noted[i] = {player->m_batchSlot, m_batch.Generation(player->m_batchSlot)};
}

void TweenBatch::Begin(uint32_t s) {
    if (m_slots[s].count > 0) Release(s);
    m_offers.clear();
}

void TweenBatch::End(uint32_t s, bool ok) {
    if (!ok || m_offers.empty()) {
        for (const Offered& o : m_offers) o.member->LeaveBatch(o.move.elapsed, false);
        m_offers.clear();
        return;
    }
    const auto count = static_cast<uint32_t>(m_offers.size());
    const uint32_t first = Reserve(s, count);
    Slot& slot = m_slots[s];
    for (uint32_t i = 0; i < count; ++i) Place(first + i, m_offers[i].move, m_offers[i].member);
    slot.first = first;
    slot.count = count;
    slot.advanced = false;
    m_held += count;
    m_offers.clear();
}

uint32_t TweenBatch::Reserve(uint32_t s, uint32_t count) {
    if (count <= m_owners[s].capacity) return m_slots[s].first;
    m_holes += m_owners[s].capacity;
    if (m_holes > kFewHoles && m_holes > m_moves.size() / 2) {
        m_owners[s].capacity = 0;
        Compact();
    }
    const auto first = static_cast<uint32_t>(m_moves.size());
    const size_t size = m_moves.size() + count;
    m_moves.resize(size);
    m_member.resize(size);
    m_slots[s].first = first;
    m_owners[s].capacity = count;
    return first;
}

void TweenBatch::Place(uint32_t at, const Move& move, ITweenBatchMember* member) {
    m_moves[at] = move;
    m_member[at] = member;
}

void TweenBatch::Compact() {
    // Slots keep their attach order, which is the order their players are updated in. A slot that moved
    // to a bigger range sits past later ones, so the entries go into new arrays.
    std::vector<uint32_t> order;
    order.reserve(m_held);
    for (size_t s = 0; s < m_slots.size(); ++s) {
        Slot& slot = m_slots[s];
        const auto first = static_cast<uint32_t>(order.size());
        for (uint32_t i = 0; i < slot.count; ++i) order.push_back(slot.first + i);
        slot.first = first;
        m_owners[s].capacity = slot.count;
    }
    const auto gather = [&order](auto& field) {
        std::remove_reference_t<decltype(field)> kept;
        kept.reserve(order.size());
        for (const uint32_t k : order) kept.push_back(field[k]);
        field = std::move(kept);
    };
    gather(m_moves);
    gather(m_member);
    m_holes = 0;
}

}  // namespace Mirovan::Tween
