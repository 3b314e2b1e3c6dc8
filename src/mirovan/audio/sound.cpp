/*
 * Prepares a clip, then plays it, fades it and ends it through one lazily created engine player.
 * PlaySound only stores the request and sets up the player; UpdateSound does the rest by state,
 * first the start delay, then a running fade, then the choice to replay, loop or finish once the
 * player is silent. Both volume routes, fades and SetVolume, work against m_maxVolume, the level a
 * fade-in climbs to. Apart from PlayLooped, the code copes with having no player, so delays, fades
 * and callbacks still run their course without sound.
 */
#include "mirovan/audio/sound.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/scene/scene_node.h"
#include "platform/services/services.h"

namespace Mirovan::Audio {

namespace {

// NaN needs its own test because std::clamp would hand it back: comparisons with NaN are false.
float ClampVolume(float v) {
    return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
}

}  // namespace

platform::SoundPlayer* CSound::Player() const {
    if (!m_player) {
        platform::ISoundSystem* system = platform::Services::Get().sound;
        if (!system) return nullptr;
        m_player = system->CreatePlayer();
        if (!m_player) return nullptr;
        // The authored volume counts only if SetVolume has not run yet; a volume set before the
        // player existed is kept and applied here.
        if (!m_isVolumeSet) {
            m_maxVolume = ClampVolume(m_soundPlayer.m_volume);
            m_isVolumeSet = true;
        }
        m_player->SetVolume(m_maxVolume);
    }
    return m_player.get();
}

// Answers the authored volume without creating a player, unlike Volume().
float CSound::MaxVolume() const {
    return m_isVolumeSet ? m_maxVolume : ClampVolume(m_soundPlayer.m_volume);
}

void CSound::PlaySound(platform::SoundClipPtr soundClip, int loopCount, bool isFadeInOnPlay, float delay,
                       float fadeSpeed, SoundCallback onStopCallback) {
    platform::SoundPlayer* player = Player();
    if (player) player->SetClip(std::move(soundClip));
    // A new sound replaces one that was fading away: its fade-out callback must not start anything later.
    if (m_fadeState == AudioFadeType::OUT) {
        m_fadeState = AudioFadeType::NONE;
        m_onDoneFadeOutCallback = nullptr;
        // The fade may have stopped part-way, say at 0.3 of 0.8, so the new sound gets the set
        // volume back. SetFadeInOnPlay below may still silence it again, so it has to come later.
        if (player) player->SetVolume(m_maxVolume);
    }
    // A delay of 0 also gets a timer; the first update with a positive dt passes it and starts the
    // sound in that same frame.
    m_delayTimer.emplace(delay);
    m_loopCount = loopCount;
    m_fadeSpeed = fadeSpeed;
    m_isFadeInOnPlay = isFadeInOnPlay;
    SetFadeInOnPlay();
    if (onStopCallback) m_onStopCallback = std::move(onStopCallback);
}

void CSound::ResetSound() {
    if (platform::SoundPlayer* player = Player()) {
        player->Stop();
        player->SetClip(nullptr);
        player->SetVolume(m_maxVolume);
    }
    m_delayTimer.reset();
    m_isFadeInOnPlay = false;
    m_loopCount = 0;
    m_fadeState = AudioFadeType::NONE;
    m_onDoneFadeOutCallback = nullptr;
    m_onStopCallback = nullptr;
    if (Node()) Node()->SetActive(false);
}

void CSound::UpdateSound(float dt) {
    platform::SoundPlayer* player = Player();

    if (m_delayTimer) {
        // With a delay of 0.05 and a dt of 0.02 the count reads 0.02, 0.04, 0.06, so the third
        // update goes on to play.
        if (m_delayTimer->UpdateTimer(dt)) return;
        m_delayTimer.reset();
    }

    if (m_fadeState == AudioFadeType::IN) {
        // Clamped to the target: a fade-in never ends above the volume that was set.
        if (player && player->Volume() < m_maxVolume)
            player->SetVolume(std::min(m_maxVolume, player->Volume() + m_fadeSpeed * dt));
        // With no player there is nothing to raise, so the fade ends at once.
        if (!player || !(player->Volume() < m_maxVolume)) m_fadeState = AudioFadeType::NONE;
    } else if (m_fadeState == AudioFadeType::OUT) {
        if (player && player->Volume() > 0.f) player->SetVolume(player->Volume() - m_fadeSpeed * dt);
        if (!player || !(player->Volume() > 0.f)) {
            m_fadeState = AudioFadeType::NONE;
            // Taken out of the member before the call, so it runs once and the callback can store
            // a new one through StopFadeSound without it being wiped.
            SoundCallback done = std::exchange(m_onDoneFadeOutCallback, nullptr);
            if (done) {
                done();
                // The callback may have prepared the next sound: its delay starts counting next frame.
                if (m_delayTimer) return;
            }
        }
    }

    if (IsPlaying()) return;
    // While a fade-out runs the fade decides the end: a silent player is neither restarted nor ended, so a
    // fade-in repetition cannot cancel a stop and an ending clip cannot drop the fade-out's callback.
    if (m_fadeState == AudioFadeType::OUT) return;
    // The count drops before each play: 2 becomes 1 and plays, becomes 0 and plays, and the next
    // silent update finds 0 and finishes.
    if (m_loopCount > 0) {
        --m_loopCount;
        ReplaySound();
    } else if (m_loopCount == 0) {
        SoundCallback stopped = std::exchange(m_onStopCallback, nullptr);
        if (stopped) stopped();
        ResetSound();
    } else if (m_isFadeInOnPlay || !player) {
        ReplaySound();
    } else {
        // Nothing happens at each start of this endless sound: the player wraps it itself, with no gap.
        player->PlayLooped();
    }
}

float CSound::Volume() const {
    const platform::SoundPlayer* player = Player();
    return player ? player->Volume() : MaxVolume();
}

void CSound::SetVolume(float volume) {
    // Stored before Player() is called, so a player created here does not fall back to the
    // authored volume. During a fade-in the jump to the target ends the fade at the next update.
    m_maxVolume = ClampVolume(volume);
    m_isVolumeSet = true;
    if (platform::SoundPlayer* player = Player()) player->SetVolume(m_maxVolume);
}

void CSound::StopFadeSound(float fadeSpeed, SoundCallback onFadeOutCallback) {
    // Only records the request; UpdateSound lowers the volume, and does so only after a pending
    // start delay has run out.
    m_fadeState = AudioFadeType::OUT;
    m_fadeSpeed = fadeSpeed;
    m_onDoneFadeOutCallback = std::move(onFadeOutCallback);
}

void CSound::FadeSound(AudioFadeType fadeType, float fadeSpeed) {
    m_fadeState = fadeType;
    m_fadeSpeed = fadeSpeed;
}

void CSound::FadeIn(float fadeSpeed, bool fromSilence) {
    m_onDoneFadeOutCallback = nullptr;
    if (fromSilence)
        if (platform::SoundPlayer* player = Player()) player->SetVolume(0.f);
    m_fadeState = AudioFadeType::IN;
    m_fadeSpeed = fadeSpeed;
}

bool CSound::IsPlaying() const {
    const platform::SoundPlayer* player = Player();
    return player && player->IsPlaying();
}

std::string CSound::GetAudioName() const {
    const platform::SoundPlayer* player = Player();
    return player && player->Clip() ? player->Clip()->Name() : std::string();
}

void CSound::ReplaySound() {
    if (platform::SoundPlayer* player = Player()) player->Play();
    // Each repetition drops to silence again, so a fade-in sound rises at every play and not just
    // the first.
    SetFadeInOnPlay();
}

void CSound::SetFadeInOnPlay() {
    if (!m_isFadeInOnPlay) return;
    if (platform::SoundPlayer* player = Player()) player->SetVolume(0.f);
    m_fadeState = AudioFadeType::IN;
}

bool CSound::IsBusy() const {
    return Node() && Node()->ActiveSelf();
}

}  // namespace Mirovan::Audio
