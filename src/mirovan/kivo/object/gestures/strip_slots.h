// The places of a toy strip and the rules that keep it tidy, run by the strip (KvoScrollable) once per
// frame after its cells: a toy lifted out grows to its room size, an empty place is refilled with a
// fresh toy from its pool, a place never holds two, and a toy let go over the strip goes back into its
// place (the strip's own) or glides up out of the way (any other). The strip owns this; the toys, pools
// and nodes belong to the scene and are held weakly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/poolable/kvo_poolable.h"
#include "mirovan/tween/tween_fwd.h"
#include "platform/base/math.h"
#include "platform/content/fields.h"
#include "platform/scene/component_handle.h"
#include "platform/scene/node_handle.h"

namespace Mirovan::Kivo {

class KvoScrollable;

// One place of the strip.
struct StripSlotData {
    // The toy that stands here when the scene is first played.
    platform::CompRef<KvoObject> m_item;
    // Fresh toys for the place, hidden in a pool until the place is empty (may be none).
    platform::CompRef<KvoPoolable> m_spares;
    // How many times its strip size a toy of this place is once out of the strip: the icon grows to the
    // toy's room size. The size itself grows, not the scale, so that colliders, landing and layering
    // measure what is drawn.
    float m_liftScale = 1.f;

    template <class V>
    void Fields(V& f) {
        f("m_item", m_item);
        f("m_spares", m_spares);
        f("m_liftScale", m_liftScale);
    }
};

class StripSlots {
public:
    explicit StripSlots(KvoScrollable& strip);
    ~StripSlots();
    StripSlots(const StripSlots&) = delete;
    StripSlots& operator=(const StripSlots&) = delete;

    void Update(float dt);

    // How many times its strip size a toy of the strip is once out of it (1 for a toy of no place).
    float LiftScaleOf(const KvoObject* object) const;

private:
    // A lifted toy growing to its room size; it grows on wherever it is taken (a basket, a bin's
    // shrinking scale is another matter) and stops only when it is back in the strip.
    struct Growth {
        size_t cell = 0;
        platform::Vec2 from, to;
        float elapsed = 0.f;
    };
    struct Glide {
        platform::CompHandle<KvoObject> object;
        std::unique_ptr<Tween::CTweenMove> tween;
    };

    const StripSlotData* SlotOf(const KvoObject* object) const;
    // Toys in the strip have their strip size; one just lifted out starts to grow.
    void SizeItems(bool started);
    void AdvanceGrowths(float dt);
    void AdvanceGlides(float dt);
    // Whether anything may have come to rest over the strip since the last look: play changed (a drop, a
    // landing, a glide's end, an event), the tree changed (a toy out of a pool, a bin or the strip) or the
    // strip itself moved.
    bool MayNeedClearing();
    // Toys resting over the strip: the strip's own go home, others glide up out of its way.
    void ClearStrip();
    void PutBack(KvoObject& object);
    void GlideAway(KvoObject& object, float up);
    // Tells the scene's controllers that the toy has come to rest where the strip put it.
    static void Settled(KvoObject& object);
    // One toy per place: refill an empty place, take extra fresh ones back.
    void FillSlots();
    // A faded picture of the place's toy where it stood at the start, behind the toys: shown while the
    // place is empty and its pool has nothing left to give.
    void ShowOutline(size_t slot, bool show);
    bool StandsInStrip(const KvoObject* object) const;

    KvoScrollable& m_strip;
    std::vector<bool> m_wasInStrip;
    std::vector<Growth> m_growths;
    std::vector<Glide> m_glides;
    // Per place: its outline node, made the first time the place runs dry.
    std::vector<platform::NodeHandle> m_outlines;
    // Per place: where its toy stood at the start, in the strip's content.
    struct Home {
        platform::NodeHandle parent;
        platform::Vec2 pos, size;
        std::string sprite;
    };
    std::vector<Home> m_homes;
    bool m_started = false;
    // What MayNeedClearing saw last.
    uint64_t m_seenPlayChanges = 0;
    uint64_t m_seenTreeChanges = 0;
    platform::Vec2 m_seenStripMin, m_seenStripMax;
    bool m_seen = false;
};

}  // namespace Mirovan::Kivo
