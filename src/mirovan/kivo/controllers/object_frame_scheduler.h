// Runs the frame of a scene's play objects, in registration order. An object at rest (no updateable
// component has work, no finger holds it) has nothing to do on its frame but its tweens: they advance
// without a visit to the object, and a run of such objects whose moves only interpolate goes through the
// scene's tween batch in one loop. What each object needs is noted once and noted again after any change
// (Changed) or, for an object that had work, after its own update. Owned by the game controller; it reads
// the controller's object list, which outlives it, and owns the batch the objects' players use.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "mirovan/tween/core/tween_batch.h"

namespace Mirovan::Kivo {

class KvoObject;

class KvoObjectFrameScheduler {
public:
    using Objects = std::vector<std::pair<std::string, KvoObject*>>;

    explicit KvoObjectFrameScheduler(const Objects& objects) : m_objects(objects) {}
    KvoObjectFrameScheduler(const KvoObjectFrameScheduler&) = delete;
    KvoObjectFrameScheduler& operator=(const KvoObjectFrameScheduler&) = delete;

    // Every object's player keeps its running moves in the scene's batch from now on.
    void UseBatch();
    // What an object does on its frame may have changed (work woken, an object gone, the list changed):
    // the next frame looks at every object again, and so does the rest of this one.
    void Changed() { m_changed = true; }
    // One frame of every object, in order.
    void Update(float dt);

private:
    void Note(size_t i);
    void NoteAll();

    const Objects& m_objects;
    // Where the objects' players keep their running moves between the frames that only interpolate them;
    // each player still advances at its object's place in the frame.
    Tween::TweenBatch m_batch;
    // Per object, in m_objects order: whether its whole frame is its player's update, and then its
    // player's place in the batch (else none).
    Tween::TweenBatchRun m_run{m_batch};
    std::vector<bool> m_resting;
    bool m_changed = true;
};

}  // namespace Mirovan::Kivo
