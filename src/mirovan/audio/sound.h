// One sound in play: a component that wraps one engine sound player and adds a start delay, a count of
// plays, fades and callbacks. Its owner (the pool of SfxManager, or BgmManager) drives it with UpdateSound
// once per frame; its node is active while the sound is busy and inactive while it is free. The CSound owns
// its player, made from the platform's sound system on first use; the callbacks it holds go with it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mirovan/audio/audio_data.h"
#include "mirovan/chrono/timer.h"
#include "platform/scene/component.h"
#include "platform/services/sound.h"

namespace Mirovan::Audio {

using SoundCallback = std::function<void()>;

// The authored side of a CSound's player: the volume it has before anyone sets one.
struct SoundPlayerSource {
    float m_volume = 1.f;

    template <class V>
    void Fields(V& f) {
        f("m_volume", m_volume);
    }
};

class CSound : public platform::Component {
public:
    SoundPlayerSource m_soundPlayer;

    template <class V>
    void Fields(V& f) {
        f("m_soundPlayer", m_soundPlayer);
    }

    // Prepares a sound; nothing is audible before the next UpdateSound, which counts the delay down first.
    // loopCount counts plays (positive), or loops for ever (negative). onStopCallback, when given, runs once
    // when the plays run out; without one an earlier callback stays. A fade-out still running is dropped.
    void PlaySound(platform::SoundClipPtr soundClip, int loopCount, bool isFadeInOnPlay, float delay,
                   float fadeSpeed, SoundCallback onStopCallback = {});
    // Stops and frees the sound: no clip, full volume again, no callbacks, node inactive.
    void ResetSound();
    void StopSoundImmediate() { ResetSound(); }
    // Once per frame: delay, fade, then restart or end a player that has gone silent.
    void UpdateSound(float dt);

    // The player's current volume.
    float Volume() const;
    // Sets both the volume a fade-in rises to and the current volume, kept within 0..1.
    void SetVolume(float volume);

    // Fades out at fadeSpeed volume units per second; onFadeOutCallback runs once at silence.
    void StopFadeSound(float fadeSpeed, SoundCallback onFadeOutCallback);
    // Only sets the fade state and its speed.
    void FadeSound(AudioFadeType fadeType, float fadeSpeed);
    // Rises to the set volume at fadeSpeed, from silence or from where it is now; a fade-out running is
    // called off, its callback with it (the sound is wanted again).
    void FadeIn(float fadeSpeed, bool fromSilence);
    bool IsPlaying() const;
    // The current clip's name; empty when there is none.
    std::string GetAudioName() const;
    // Plays the clip again from its start, fading in again when fade-in is on.
    void ReplaySound();
    // With fade-in on: silence and fade state IN.
    void SetFadeInOnPlay();

    // Busy: handed out and not yet reset (the node's own active flag).
    bool IsBusy() const;
    // A start delay is still being counted down.
    bool IsWaiting() const { return m_delayTimer.has_value(); }
    AudioFadeType FadeState() const { return m_fadeState; }
    int LoopCount() const { return m_loopCount; }
    float MaxVolume() const;
    bool IsFadeInOnPlay() const { return m_isFadeInOnPlay; }
    // The engine player, or none while the platform has no sound system.
    platform::SoundPlayer* Player() const;

private:
    // Made on first use: nodes of a pool may never be awakened before they play.
    mutable std::unique_ptr<platform::SoundPlayer> m_player;
    std::optional<Chrono::Timer> m_delayTimer;
    int m_loopCount = 0;
    float m_fadeSpeed = 0.f;
    AudioFadeType m_fadeState = AudioFadeType::NONE;
    // Until a volume is set, the authored player volume.
    mutable float m_maxVolume = 0.f;
    mutable bool m_isVolumeSet = false;
    bool m_isFadeInOnPlay = false;
    SoundCallback m_onDoneFadeOutCallback;
    SoundCallback m_onStopCallback;
};

}  // namespace Mirovan::Audio
