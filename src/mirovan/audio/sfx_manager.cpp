/*
 * Plays named effects on a fixed pool of players and decides which player a request gets and how
 * loud it is. A record becomes either a stop or a number of plays; a play then ends surplus copies
 * of the clip, takes a free player, files it as music or effect, sets its volume and starts it.
 * That filing matters later: music keeps the full volume, while effects are scaled and can be cut
 * short to make room. InitAudioManager has to run first, since the clip map and the pool are empty
 * until then.
 */
#include "mirovan/audio/sfx_manager.h"

#include <algorithm>
#include <cmath>

#include "mirovan/audio/clip_loading.h"
#include "mirovan/audio/scene_sounds.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Audio {

namespace {

// Every fade a sound effect makes, in volume units per second: silence to full volume in two seconds.
constexpr float kSfxFadeSpeed = 0.5f;

}  // namespace

void SfxManager::InitAudioManager() {
    m_soundClips = detail::LoadSoundClips(m_path, "SfxManager");
    m_pool.clear();
    for (size_t i = 0; i < m_sources.size(); ++i) {
        CSound* sound = m_sources[i].Get();
        const std::string where = "SfxManager: m_sources[" + std::to_string(i) + "]";
        if (!sound || !sound->Node()) {
            platform::Log::Error(where + " is not a CSound and is left out of the pool");
            continue;
        }
        const bool repeated = std::any_of(m_pool.begin(), m_pool.end(),
                                          [&](const auto& entry) { return entry.second == sound; });
        if (repeated) {
            // A player listed twice would be updated twice a frame.
            platform::Log::Error(where + " repeats a player of the pool and is left out");
            continue;
        }
        // The handle is kept beside the raw pointer to tell whether the node still exists; the
        // pointer may be used only while the handle holds.
        m_pool.emplace_back(sound->Node()->Handle(), sound);
    }
    if (m_pool.empty()) platform::Log::Error("SfxManager: the pool has no players");
    for (CSound* sound : Sources()) sound->Node()->SetActive(false);
}

void SfxManager::OnChangeScene(int) {
    if (const platform::World* world = Node() ? Node()->GetWorld() : nullptr)
        detail::ReadyClips(detail::ClipsNamedIn(*world, m_soundClips));
}

void SfxManager::PrepareSounds(const std::vector<std::string>& soundClipNames) {
    detail::ReadyClips(soundClipNames, m_soundClips);
}

// Pool access after setup goes through this list, which leaves out players whose node is gone, so
// callers can use the pointers without a check of their own.
std::vector<CSound*> SfxManager::Sources() const {
    std::vector<CSound*> out;
    out.reserve(m_pool.size());
    for (const auto& [handle, sound] : m_pool)
        if (handle) out.push_back(sound);
    return out;
}

void SfxManager::UpdateAudio(float dt) {
    for (CSound* sound : Sources()) sound->UpdateSound(dt);
}

void SfxManager::SetVolume(float volume) {
    // NaN is caught first because clamp would let it through; 1.5 becomes 1.
    m_volume = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    for (CSound* sound : Sources()) sound->SetVolume(m_volume * GainOf(sound));
}

// With m_effectsGain 0.5 and a volume of 0.8, an effect plays at 0.4 and music at 0.8. A gain that
// is not finite counts as 1.
float SfxManager::GainOf(const CSound* sound) const {
    if (std::find(m_music.begin(), m_music.end(), sound) != m_music.end()) return 1.f;
    return std::isfinite(m_effectsGain) ? std::clamp(m_effectsGain, 0.f, 1.f) : 1.f;
}

void SfxManager::MakeRoomFor(const std::string& soundClipName) {
    if (m_maxCopies <= 0) return;
    std::vector<CSound*> copies;
    // Oldest first: the order effects were started in, for those sounding this clip now (one waiting out
    // its delay adds nothing to the mix yet).
    for (const CSound* started : m_effectOrder)
        for (CSound* sound : Sources())
            if (sound == started && sound->IsPlaying() && sound->GetAudioName() == soundClipName)
                copies.push_back(sound);
    // Leaves one copy fewer than the limit. With a limit of 3 and 3 copies only the oldest ends;
    // with 5 copies the three oldest end, and two remain beside the new one.
    for (size_t i = 0; i + static_cast<size_t>(m_maxCopies) <= copies.size(); ++i) copies[i]->ResetSound();
}

CSound* SfxManager::GetAvailableSound() {
    for (CSound* sound : Sources())
        if (!sound->IsBusy()) {
            sound->Node()->SetActive(true);
            return sound;
        }
    return nullptr;
}

void SfxManager::PlaySound(const std::string& soundClipName, int loopCount, float delay, bool isFade,
                           SoundCallback onStopCallback) {
    // The clip is looked up before anything else, so an unknown name neither ends a copy nor
    // claims a player.
    auto clip = m_soundClips.find(soundClipName);
    if (clip == m_soundClips.end()) return;
    // This comes before the search for a free player, so that a player freed here can be taken for
    // the new copy.
    MakeRoomFor(soundClipName);
    CSound* sound = GetAvailableSound();
    if (!sound) return;
    // The player may still be listed from its last use. Clearing both lists keeps it in one role
    // only and moves a reused effect player to the newest place.
    std::erase(m_music, sound);
    std::erase(m_effectOrder, sound);
    // A clip played for ever is the game's music; everything else is an effect.
    if (loopCount < 0)
        m_music.push_back(sound);
    else
        m_effectOrder.push_back(sound);
    // GainOf reads m_music, so the volume is set only after the player has been filed.
    sound->SetVolume(m_volume * GainOf(sound));
    sound->PlaySound(clip->second, loopCount, isFade, delay, kSfxFadeSpeed, std::move(onStopCallback));
}

void SfxManager::PlaySound(const SfxData& sfxData) {
    if (sfxData.m_sfxName.empty()) return;
    if (sfxData.m_shouldStop) {
        StopAudioByName(sfxData.m_sfxName, false, 1.f);
        return;
    }
    // A copy still waiting out its delay does not count as playing, so it does not hold back a
    // second request.
    if (sfxData.m_shouldUnique && IsSoundPlaying(sfxData.m_sfxName)) return;
    // The record counts extra repetitions, the player counts plays.
    const int plays = sfxData.m_loopCount < 0 ? -1 : sfxData.m_loopCount + 1;
    // An m_loopCount of 2 gives 3 plays here, and any negative count gives -1.
    PlaySound(sfxData.m_sfxName, plays, sfxData.m_delay, sfxData.m_isFadeOnPlay);
}

void SfxManager::PlaySound(const std::vector<SfxData>& sfxs) {
    for (const SfxData& sfx : sfxs) PlaySound(sfx);
}

void SfxManager::StopAllAudio() {
    // The music and effect lists stay as they are; an old entry does no harm, because MakeRoomFor
    // skips players that are not playing.
    for (CSound* sound : Sources()) sound->ResetSound();
}

void SfxManager::StopAudioByName(const std::string& soundClipName, bool isFade, float delay) {
    std::vector<CSound*> matches;
    for (CSound* sound : Sources())
        if (sound->IsBusy() && sound->GetAudioName() == soundClipName) matches.push_back(sound);
    for (CSound* sound : matches) {
        // A fade that never lowers the volume would keep the player busy for ever.
        if (isFade && delay > 0.f) {
            // The player stays busy during the fade, and the reset at its end frees it for the
            // pool.
            sound->StopFadeSound(delay, [sound] { sound->ResetSound(); });
        } else {
            sound->ResetSound();
        }
    }
}

bool SfxManager::FadeInByName(const std::string& soundClipName, float fadeSpeed, int loopCount) {
    bool found = false;
    for (CSound* sound : Sources())
        if (sound->IsBusy() && sound->GetAudioName() == soundClipName) {
            // A player found here keeps its role, so one started as an effect rises under the
            // effects' gain.
            sound->FadeIn(fadeSpeed, false);
            found = true;
        }
    if (found) return true;
    auto clip = m_soundClips.find(soundClipName);
    if (clip == m_soundClips.end()) return false;
    CSound* sound = GetAvailableSound();
    if (!sound) return false;
    // Out of the effect order, the player can no longer be ended by MakeRoomFor. It counts as
    // music whatever loopCount is, hence the volume without the gain below.
    std::erase(m_effectOrder, sound);
    if (std::find(m_music.begin(), m_music.end(), sound) == m_music.end()) m_music.push_back(sound);
    sound->SetVolume(m_volume);
    sound->PlaySound(clip->second, loopCount, false, 0.f, fadeSpeed);
    // The fade follows PlaySound, which is told not to fade by itself; true starts it from
    // silence, unlike the false used for players already busy.
    sound->FadeIn(fadeSpeed, true);
    return true;
}

bool SfxManager::IsSoundPlaying(const std::string& soundClipName) const {
    for (CSound* sound : Sources())
        if (sound->IsPlaying() && sound->GetAudioName() == soundClipName) return true;
    return false;
}

}  // namespace Mirovan::Audio
