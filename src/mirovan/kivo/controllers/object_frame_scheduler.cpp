#include "mirovan/kivo/controllers/object_frame_scheduler.h"

#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/tween/core/tween_chainer.h"

namespace Mirovan::Kivo {

void KvoObjectFrameScheduler::UseBatch() {
    for (const auto& [id, obj] : m_objects) obj->Tweener().UseBatch(&m_batch);
}

void KvoObjectFrameScheduler::Update(float dt) {
    if (m_changed) NoteAll();
    // In order, and by the notes only while nothing has changed what an object does on its frame: a
    // change in mid-frame (work woken anywhere) sends the rest of the frame through every object's own
    // update.
    size_t i = 0;
    while (i < m_objects.size()) {
        if (m_changed) {
            m_objects[i++].second->UpdateObject(dt);
            continue;
        }
        // The resting objects whose tweens only interpolate, one run after another in the batch: such an
        // object's whole frame is its player's update, which starts with this very advance.
        i = m_run.Advance(i, dt);
        if (i == m_objects.size()) break;
        if (m_resting[i]) {
            // Handed back by the batch, or never in it: the player alone, its components and gestures have
            // nothing to do. The batch knows the player of its slot without a walk through the object.
            if (Tween::TweenPlayer* player = m_run.PlayerAt(i))
                player->UpdateContainer(dt);
            else
                m_objects[i].second->Tweener().Update(dt);
        } else {
            m_objects[i].second->UpdateObject(dt);
            // Its work done in this frame (a pause over, a finger lifted), it rests from the next one on.
            if (!m_changed) Note(i);
        }
        ++i;
    }
}

void KvoObjectFrameScheduler::Note(size_t i) {
    KvoObject* obj = m_objects[i].second;
    m_resting[i] = obj->IsOnlyTweening();
    m_run.Note(i, m_resting[i] ? &obj->Tweener().Player() : nullptr);
}

void KvoObjectFrameScheduler::NoteAll() {
    m_run.Reset(m_objects.size());
    m_resting.assign(m_objects.size(), false);
    for (size_t i = 0; i < m_objects.size(); ++i) Note(i);
    m_changed = false;
}

}  // namespace Mirovan::Kivo
