/*
 * Hands the music over between the app's own sound effect and the music manager, and sets the
 * volume of both. The functions keep no state, and they check each manager before use, so one
 * works without the other.
 */
#include "app/scene_music.h"

#include "mirovan/audio/bgm_manager.h"
#include "mirovan/audio/sfx_manager.h"

namespace Luntor::Kivo::SceneMusic {

void OnChangeScene(Mirovan::Audio::SfxManager* sfx, Mirovan::Audio::BgmManager* bgm, int index,
                   const std::string& appMusic) {
    if (bgm && bgm->HasPlaylist(index)) {
        // The music manager starts the scene's playlist itself (after this system, in template order).
        if (sfx) sfx->StopAudioByName(appMusic, true, kHandOverSpeed);
        return;
    }
    // With no music manager this branch is taken too, and the app's music plays in every scene.
    if (bgm) bgm->FadeAway();
    if (sfx) sfx->FadeInByName(appMusic, kHandOverSpeed, -1);
}

void SetSoundOn(Mirovan::Audio::SfxManager* sfx, Mirovan::Audio::BgmManager* bgm, bool on) {
    if (sfx) sfx->SetVolume(on ? 1.f : 0.f);
    if (!bgm) return;
    // The level is read from the player at each call: m_volume 0.4 gives 0.4 for on and 0 for off.
    // Without a player the music gets 0 even for on.
    const Mirovan::Audio::CSound* player = bgm->Source();
    bgm->SetVolume(on && player ? player->m_soundPlayer.m_volume : 0.f);
}

}  // namespace Luntor::Kivo::SceneMusic
