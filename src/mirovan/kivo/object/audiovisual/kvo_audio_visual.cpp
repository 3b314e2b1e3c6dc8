/*
 * Answers the first matching event by starting or stopping a tween on the owner's chainer and
 * playing the receiver's sounds, with a follow-up event once the tween is done. The id of the last
 * tween started this way goes into the save record, and OnLoaded plays that tween again and
 * fast-forwards it.
 */
#include "mirovan/kivo/object/audiovisual/kvo_audio_visual.h"

#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/core/object_sounds.h"
#include "mirovan/tween/tween_chainer.h"
#include "platform/scene/component_handle.h"

namespace Mirovan::Kivo {

void KvoAudioVisual::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    m_sfxManager = ObjectSounds::Find(sceneStarter);
    // These tweens are not recorded; only PlayAudioVisual writes the id that OnLoaded replays.
    if (Owner() && !m_onStartTweenIds.empty()) Owner()->Tweener().PlayExistingTween(m_onStartTweenIds);
}

bool KvoAudioVisual::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const AudioVisualEv& receiver : m_audioVisualEvs) {
        if (!receiver.Matches(ev, scope, false)) continue;
        // Copied: a receiver of the events sent here may reconfigure this component meanwhile.
        const AudioVisualEv entry = receiver;
        PlayAudioVisual(entry);
        return true;
    }
    return false;
}

void KvoAudioVisual::PlayAudioVisual(const AudioVisualEv& ev) {
    KvoObject* owner = Owner();
    if (!owner) return;
    std::vector<std::string> ids;
    const TweenableData& tween = ev.m_tween;
    if (!tween.m_tweenId.empty()) {
        if (tween.m_shouldStop) {
            owner->Tweener().StopTween(tween.m_tweenId);
            // A stop has no completion to wait for, so the event goes out at once, ahead of the
            // sounds.
            BroadcastEvent(ev.m_onDoneTweenEv);
        } else {
            ids.push_back(tween.m_tweenId);
            // Recorded at the start, so a save made while the tween is still running already names
            // it.
            owner->ObjectData().InsertPair(
                KVData(SaveKeys::ForComponent(SaveKeys::LastPlayedTween, ComponentId()), tween.m_tweenId));
        }
    }
    if (!ids.empty()) {
        // The tween may outlive this component (its object's chainer plays on): the callback checks.
        platform::CompHandle<KvoAudioVisual> self;
        self.Set(this);
        // The event is captured by value because ev refers to a local of OnReceiveEvent, which is
        // gone by the time a running tween ends.
        owner->Tweener().PlayExistingTween(ids, [self, done = ev.m_onDoneTweenEv] {
            if (KvoAudioVisual* me = self.Get()) me->BroadcastEvent(done);
        });
    }
    // Reached with an empty tween id as well, so a receiver can be sound only; its done event is
    // then not sent.
    ObjectSounds::Play(m_sfxManager, ev.m_sfxs);
}

void KvoAudioVisual::OnLoaded() {
    KvoComponentActive::OnLoaded();
    if (HasNoObject("loaded")) return;
    KvoObject* owner = Owner();
    std::string last;
    if (!owner->ObjectData().TryGetString(SaveKeys::ForComponent(SaveKeys::LastPlayedTween, ComponentId()),
                                          last))
        return;
    // Played without a callback, so loading does not send the done event again.
    owner->Tweener().PlayExistingTween(last);
    owner->Tweener().FastForward();
}

}  // namespace Mirovan::Kivo
