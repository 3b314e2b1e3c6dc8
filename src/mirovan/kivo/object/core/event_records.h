// The derived event records that components hold in their configuration. Plain data only: each
// component adds the behaviour. Records that carry sounds or collision data live beside their
// components.
#pragma once

#include <string>
#include <vector>

#include "mirovan/kivo/object/core/events.h"
#include "platform/base/math.h"
#include "platform/content/fields.h"

namespace Mirovan::Kivo {

class KvoObject;

// Switches a node on or off (none given: the sender's own object); m_flag says which.
class VisibilityEv : public ActivatorEv {
public:
    platform::NodeRef m_otherObject;
    template <class V>
    void Fields(V& f) {
        ActivatorEv::Fields(f);
        f("m_otherObject", m_otherObject);
    }
};

class TextEv : public BaseReceiverEv {
public:
    std::string m_text;
    template <class V>
    void Fields(V& f) {
        BaseReceiverEv::Fields(f);
        f("m_text", m_text);
    }
};

class TweenSenderEv : public BaseSenderEv {
public:
    using BaseSenderEv::BaseSenderEv;
};

class ArrayableEv : public BaseReceiverEv {};

class SelectableEv : public BaseReceiverEv {
public:
    int32_t m_delta = 0;
    template <class V>
    void Fields(V& f) {
        BaseReceiverEv::Fields(f);
        f("m_delta", m_delta);
    }
};

// A list of key ids stepped through by its receivers; the position stays within the list.
class SelectArrayEv {
public:
    std::vector<SelectableEv> m_selectEvs;
    std::vector<std::string> m_ids;
    int32_t m_idx = 0;
    template <class V>
    void Fields(V& f) {
        f("m_selectEvs", m_selectEvs);
        f("m_ids", m_ids);
        f("m_idx", m_idx);
    }

    // True when one of the receivers matches; its delta has then moved the position, clamped to the list.
    bool Matches(const BaseSenderEv& ev, EventScope scope, bool ignoreScope);
    // The id at the position; empty for an empty list.
    std::string GetSelected() const;
    // The position of the last id equal to key (ignoring case); a key not in the list leaves it.
    void SetSelected(const std::string& key);
};

class SequentialEv : public BaseReceiverEv {};

class CounterDeltaEv : public BaseReceiverEv {
public:
    bool m_resetFirst = false;
    int32_t m_delta = 0;
    template <class V>
    void Fields(V& f) {
        BaseReceiverEv::Fields(f);
        f("m_resetFirst", m_resetFirst);
        f("m_delta", m_delta);
    }
};

class CounterMaxEv : public BaseReceiverEv {
public:
    int32_t m_max = 0;
    template <class V>
    void Fields(V& f) {
        BaseReceiverEv::Fields(f);
        f("m_max", m_max);
    }
};

class CounterTweenEv : public BaseReceiverEv {};
class PoolableEv : public BaseReceiverEv {};

class PoolableSenderEv : public BaseSenderEv {
public:
    using BaseSenderEv::BaseSenderEv;
};

class CanvasColorEv : public BaseReceiverEv {
public:
    platform::Rgba m_color;
    template <class V>
    void Fields(V& f) {
        BaseReceiverEv::Fields(f);
        f("m_color", m_color);
    }
};

class RecordEv : public BaseReceiverEv {
public:
    std::vector<std::string> m_recordIds;
    bool m_isTemporary = false;
    BaseSenderEv m_onRecordedEv;
    template <class V>
    void Fields(V& f) {
        BaseReceiverEv::Fields(f);
        f("m_recordIds", m_recordIds);
        f("m_isTemporary", m_isTemporary);
        f("m_onRecordedEv", m_onRecordedEv);
    }
};

class TrackerEv {
public:
    std::string m_recordId;
    int32_t m_threshold = 0;
    bool m_isRepeatable = false;
    bool m_isTemporary = false;
    BaseSenderEv m_onDoneEv;
    template <class V>
    void Fields(V& f) {
        f("m_recordId", m_recordId);
        f("m_threshold", m_threshold);
        f("m_isRepeatable", m_isRepeatable);
        f("m_isTemporary", m_isTemporary);
        f("m_onDoneEv", m_onDoneEv);
    }
};

class PuzzleableEv : public BaseSenderEv {
public:
    using BaseSenderEv::BaseSenderEv;
};

class StickableSenderEv : public BaseSenderEv {
public:
    using BaseSenderEv::BaseSenderEv;
};

class StickableEv : public BaseReceiverEv {
public:
    bool m_centerToParent = false;
    platform::Vec2 m_offset;
    float m_duration = 0.f;
    StickableSenderEv m_onStickedEv;
    template <class V>
    void Fields(V& f) {
        BaseReceiverEv::Fields(f);
        f("m_centerToParent", m_centerToParent);
        f("m_offset", m_offset);
        f("m_duration", m_duration);
        f("m_onStickedEv", m_onStickedEv);
    }
};

class AttachEv : public BaseReceiverEv {
public:
    platform::CompRef<KvoObject> m_parent;
    // The area node (its rectangle) under which the attached object is placed.
    platform::NodeRef m_parentArea;
    BaseSenderEv m_onAttachedEv;
    template <class V>
    void Fields(V& f) {
        BaseReceiverEv::Fields(f);
        f("m_parent", m_parent);
        f("m_parentArea", m_parentArea);
        f("m_onAttachedEv", m_onAttachedEv);
    }
};

class DestroyerEv : public BaseReceiverEv {
public:
    platform::Vec2 m_anchorFromCenter;
    std::string m_destroyTweenId;
    BaseSenderEv m_onDestroyedEv;
    template <class V>
    void Fields(V& f) {
        BaseReceiverEv::Fields(f);
        f("m_anchorFromCenter", m_anchorFromCenter);
        f("m_destroyTweenId", m_destroyTweenId);
        f("m_onDestroyedEv", m_onDestroyedEv);
    }
};

}  // namespace Mirovan::Kivo
