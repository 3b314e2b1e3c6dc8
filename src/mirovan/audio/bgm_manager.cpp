#include "mirovan/audio/bgm_manager.h"

#include "mirovan/audio/clip_loading.h"
#include "mirovan/audio/scene_sounds.h"
#include "platform/services/log.h"

namespace Mirovan::Audio {

namespace {

// Every music fade, in and out, in volume units per second.
constexpr float kBgmFadeSpeed = 1.f;

}  // namespace

void BgmManager::InitAudioManager() {
    m_soundClips = detail::LoadSoundClips(m_path, "BgmManager");
    CSound* source = m_sourceSound.Get();
    m_sourceNode = source && source->Node() ? source->Node()->Handle() : platform::NodeHandle();
    if (!m_sourceNode) platform::Log::Error("BgmManager: m_sourceSound is not a CSound; no music will play");
    // Checked once here rather than at every scene change: the author sees every playlist problem at start.
    for (size_t i = 0; i < m_bgms.size(); ++i) {
        const std::string where = "BgmManager: playlist " + std::to_string(i);
        for (const BgmLevelData& entry : m_bgms[i].m_bgmLevels)
            if (!m_soundClips.count(entry.m_name))
                platform::Log::Error(where + " names the clip \"" + entry.m_name +
                                     "\", which is not in sounds/" + m_path);
    }
}

CSound* BgmManager::Source() const {
    return m_sourceNode ? m_sourceSound.Get() : nullptr;
}

bool BgmManager::HasPlaylist(int level) const {
    // An empty playlist is how a scene says it has no music here (the menu plays the app's own).
    return level >= 0 && level < static_cast<int>(m_bgms.size()) && !m_bgms[level].m_bgmLevels.empty();
}

void BgmManager::OnChangeScene(int level) {
    if (!HasPlaylist(level) || (level == m_bgmIndex && !m_isFadedAway)) return;
    // A long piece streams and needs nothing ahead; a short entry is decoded before it plays.
    std::vector<std::string> entries;
    for (const BgmLevelData& entry : m_bgms[level].m_bgmLevels) entries.push_back(entry.m_name);
    detail::ReadyClips(entries, m_soundClips);
    m_isMute = false;
    m_isFadedAway = false;
    m_bgmIndex = level;
    m_bgmCount = 0;
    Play(m_bgms[level].m_bgmLevels.front());
}

void BgmManager::UpdateAudio(float dt) {
    if (m_bgmIndex < 0 || m_bgmIndex >= static_cast<int>(m_bgms.size())) return;
    CSound* source = Source();
    if (!source) return;
    if (source->IsBusy() || m_isMute) {
        source->UpdateSound(dt);
        return;
    }
    // The entry has ended and freed the player: on to the next one, round the playlist.
    const std::vector<BgmLevelData>& playlist = m_bgms[m_bgmIndex].m_bgmLevels;
    if (playlist.empty()) return;
    m_bgmCount = (m_bgmCount + 1) % static_cast<int>(playlist.size());
    source->Node()->SetActive(true);
    Play(playlist[m_bgmCount]);
}

void BgmManager::Play(const BgmLevelData& bgmData) {
    auto found = m_soundClips.find(bgmData.m_name);
    CSound* source = Source();
    if (found == m_soundClips.end() || !source) return;
    platform::SoundClipPtr clip = found->second;
    if (source->IsPlaying() && source->Volume() > 0.f) {
        // The player owns the callback and lives in this manager's subtree; the handle guards the manager.
        const platform::NodeHandle self = Node() ? Node()->Handle() : platform::NodeHandle();
        source->StopFadeSound(kBgmFadeSpeed, [this, self, bgmData, clip] {
            CSound* s = self ? Source() : nullptr;
            if (!s) return;
            s->SetVolume(s->MaxVolume());
            StartEntry(bgmData, clip);
        });
        return;
    }
    StartEntry(bgmData, clip);
}

void BgmManager::StartEntry(const BgmLevelData& bgmData, const platform::SoundClipPtr& clip) {
    CSound* source = Source();
    if (!source) return;
    // Busy from its start: a player still free (after Stop) would otherwise count as an ended entry and
    // the playlist would skip its first entry.
    source->Node()->SetActive(true);
    source->PlaySound(clip, bgmData.m_loopCount, bgmData.m_isFadeOnStart, bgmData.m_fadeSpeed, kBgmFadeSpeed);
}

void BgmManager::Fade(AudioFadeType fadeType, float fadeSpeed) {
    if (CSound* source = Source()) source->FadeSound(fadeType, fadeSpeed);
}

void BgmManager::FadeAway() {
    if (m_isFadedAway) return;
    // Muted, the player is still updated, so the fade runs; no next entry follows it.
    m_isMute = true;
    m_isFadedAway = true;
    CSound* source = Source();
    if (!source) return;
    if (!source->IsPlaying() || !(source->Volume() > 0.f)) {
        source->ResetSound();
        return;
    }
    const platform::NodeHandle self = Node() ? Node()->Handle() : platform::NodeHandle();
    source->StopFadeSound(kBgmFadeSpeed, [this, self] {
        if (CSound* s = self ? Source() : nullptr) s->ResetSound();
    });
}

void BgmManager::Stop() {
    m_isMute = true;
    if (CSound* source = Source()) source->ResetSound();
}

float BgmManager::Volume() const {
    const CSound* source = Source();
    return source ? source->Volume() : 0.f;
}

void BgmManager::SetVolume(float volume) {
    if (CSound* source = Source()) source->SetVolume(volume);
}

}  // namespace Mirovan::Audio
