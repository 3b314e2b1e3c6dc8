// Which music plays in which scene, and the sound switch over all of it. The menu (and every scene without
// a playlist of its own) has the app's endless "background", a sound effect; a play scene with a playlist
// has the music manager's. A change of scene fades the one out at the music's speed while the other comes
// in, and the switch silences effects and music alike. Plain functions over the two managers, which the
// audio system owns; either may be missing.
#pragma once

#include <string>

namespace Mirovan::Audio {
class SfxManager;
class BgmManager;
}  // namespace Mirovan::Audio

namespace Luntor::Kivo::SceneMusic {

// Volume units per second of the hand-over between the two kinds of music (the music manager's own speed).
constexpr float kHandOverSpeed = 1.f;

// After the scene of this build index has loaded: the playlist's music, or the app's own one faded back in.
void OnChangeScene(Mirovan::Audio::SfxManager* sfx, Mirovan::Audio::BgmManager* bgm, int index,
                   const std::string& appMusic);
// Sound on or off for effects and music: on gives the effects full volume and the music the level its
// player is authored with; off silences both.
void SetSoundOn(Mirovan::Audio::SfxManager* sfx, Mirovan::Audio::BgmManager* bgm, bool on);

}  // namespace Luntor::Kivo::SceneMusic
