/*
 * Loads a feed of banners and popups, keeps its pictures in a cache folder and shows the banner
 * and popup in the scenes listed for them. A load is a chain with one web request open at a time:
 * the feed, the banner pictures, then the popup pictures. UpdateSystem polls for the answer, and
 * handling it starts the next step. What is shown depends on the persister's stored data; the
 * downloaded data replaces it only once every picture is in the cache, so a failed load leaves the
 * earlier feed in use.
 */
#include "crosspromo/cross_promo_manager.h"

#include <algorithm>

#include "crosspromo/feed/cross_promo_persister.h"
#include "crosspromo/feed/cross_promo_utils.h"
#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/core/engine.h"
#include "mirovan/kivo/core/kvo_system.h"
#include "mirovan/serialization/game_persisters.h"
#include "platform/services/image_service.h"
#include "platform/services/log.h"
#include "platform/services/services.h"

namespace CrossPromo {

namespace {

namespace Log = platform::Log;

bool Contains(const std::vector<int32_t>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A name from outside, fit for a log line.
std::string Printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text.substr(0, 200)) out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    return out;
}

}  // namespace

// Must run before StartSystem, whose first ShowBanner does nothing while the ads switch is off.
void CrossPromoManager::InitSystem() {
    if (!m_isActive) return;
    m_isGameStart = true;
    m_isSystemAdsOn = true;
}

void CrossPromoManager::StartSystem(Mirovan::Core::MrvEngine* engine) {
    if (!m_isActive || !engine) return;
    m_system = engine->GetSystem<Mirovan::Kivo::KvoSystem>();
    const bool amazon = m_system && m_system->IsAmazon();
    // The build decides the feed address here, before DownloadJson below reads it.
    m_jsonURL = amazon ? m_jsonUrlAmazon : m_jsonUrlAndroid;
    m_hideAdText = amazon;
    auto* audio = engine->GetSystem<Mirovan::Audio::AudioSystem>();
    m_sfxManager = audio ? audio->GetManager<Mirovan::Audio::SfxManager>() : nullptr;
    m_gamePersisters = engine->GetSystem<Mirovan::Serialization::GamePersisters>();
    m_persister = m_gamePersisters ? m_gamePersisters->GetPersister<CrossPromoPersister>() : nullptr;
    if (!m_persister) Log::Error("cross promo : no CrossPromoPersister below the persister registry");
    if (platform::IDataFolder* folder = platform::Services::Get().dataFolder)
        if (!folder->Exists(CrossPromoUtils::kCacheFolder))
            folder->CreateFolder(CrossPromoUtils::kCacheFolder);
    // An empty list means scene 0 alone, not every scene.
    if (m_indexSceneBanner.empty()) m_indexSceneBanner.push_back(0);
    if (m_indexScenePopup.empty()) m_indexScenePopup.push_back(0);
    // The banner gets its persister before it is first asked to show, and what it shows then is
    // the feed kept from earlier runs, as the download starts only afterwards.
    if (CrossPromoBanner* banner = m_banner.Get()) banner->InitView(m_persister, m_hideAdText);
    ShowBanner(2);
    if (CrossPromoPopup* popup = m_popup.Get()) popup->InitView(m_persister, m_hideAdText);
    DownloadJson();
    if (!m_isSystemAdsOn) {
        if (CrossPromoPopup* popup = m_popup.Get()) popup->Hide();
        if (CrossPromoBanner* banner = m_banner.Get()) banner->Hide();
    }
}

void CrossPromoManager::UpdateSystem(float dt) {
    if (!m_isActive) return;
    StepDownload();
    if (CrossPromoBanner* banner = m_banner.Get()) banner->UpdateView(dt);
    if (CrossPromoPopup* popup = m_popup.Get()) popup->UpdateView(dt);
}

void CrossPromoManager::OnChangeScene(int index) {
    if (!m_isActive) return;
    // The first notice after the start is swallowed, because StartSystem has already shown the
    // banner and tried a download for that scene.
    if (m_isGameStart) {
        // The scene that was current at start.
        m_isGameStart = false;
        return;
    }
    m_currentSceneIndex = index;
    // Tried on each later scene change; a load still running, or the interval check, turns it
    // away.
    DownloadJson();
    ShowBanner(2);
    ShowPopup(2, false);
}

void CrossPromoManager::OnDestroy() {
    // An id of 0 means no request is open, so there is nothing to cancel.
    if (m_request)
        if (platform::IWebRequests* web = platform::Services::Get().web) web->Cancel(m_request);
    m_request = 0;
}

void CrossPromoManager::ShowBanner(int delay) {
    if (!m_isActive || !m_isSystemAdsOn) return;
    CrossPromoBanner* banner = m_banner.Get();
    if (!banner) return;
    // Needs both a listed scene and at least one stored banner; otherwise one left from the scene
    // before is hidden.
    if (Contains(m_indexSceneBanner, m_currentSceneIndex) && m_persister &&
        !m_persister->StoredData().banners.empty())
        banner->Show(delay);
    else
        banner->Hide();
}

void CrossPromoManager::ShowPopup(int delay, bool isAnyScene) {
    CrossPromoPopup* popup = m_popup.Get();
    if (!popup || !m_isActive || !m_isSystemAdsOn || !m_persister) return;
    // With isAnyScene the list of scenes is passed over, but a stored popup is still needed.
    const bool listed = Contains(m_indexScenePopup, m_currentSceneIndex) || isAnyScene;
    if (listed && !m_persister->StoredData().popups.empty()) popup->Show(delay);
    // One still waiting to show from the scene before would come up over this one, which it is not for.
    else if (!listed && popup->IsShowPending())
        popup->Hide();
}

void CrossPromoManager::DownloadJson() {
    if (!m_isActive) return;
    // One load at a time: the phase, the icon index and the downloaded data are shared by all
    // steps, and a second load would overwrite them. EndDownload lifts the flag.
    if (m_isDownloading) {
        Log::Info("cross promo : try to load json, but still downloading last request");
        return;
    }
    if (m_jsonURL.empty()) {
        Log::Info("cross promo : empty json url");
        return;
    }
    // The later steps use the persister without checking it, relying on this test.
    if (!m_persister || !m_persister->IsIntervalValid(m_loadJsonInterval)) return;
    GetJson();
}

// Answers 0 when no request could be started; callers must then handle the failure themselves,
// since StepDownload skips an id of 0.
platform::IWebRequests::Id CrossPromoManager::Send(const std::string& url, size_t maxBytes,
                                                   bool conditional) {
    platform::IWebRequests* web = platform::Services::Get().web;
    if (!web) return 0;
    platform::WebRequest request;
    request.url = url;
    request.connectTimeoutSeconds = m_connectTimeout;
    request.totalTimeoutSeconds = m_requestTimeout;
    request.maxBytes = maxBytes;
    request.maxRedirects = kMaxRedirects;
    // The kept validators describe the feed of one address. Sent to another, they could bring a
    // "not modified" about a feed that was never stored.
    if (conditional && m_persister && m_persister->Validators().m_url == url) {
        request.ifNoneMatch = m_persister->Validators().m_etag;
        request.ifModifiedSince = m_persister->Validators().m_lastModified;
    }
    return web->Get(request);
}

void CrossPromoManager::StepDownload() {
    if (!m_request) return;
    platform::IWebRequests* web = platform::Services::Get().web;
    auto response = web ? web->Take(m_request) : std::nullopt;
    // No answer yet: the id stays, and the next frame asks again.
    if (!response) return;
    // Cleared before the handlers run, because they may send the next request and put its id here;
    // clearing it afterwards would lose that request.
    m_request = 0;
    if (m_phase == Phase::Feed)
        OnJson(*response);
    else
        OnIcon(*response);
}

namespace {

platform::WebResponse NoWebRequests() {
    platform::WebResponse r;
    r.error = "no web requests on this platform";
    return r;
}

}  // namespace

void CrossPromoManager::GetJson() {
    m_isDownloading = true;
    Log::Info("cross promo : try to load json ");
    m_phase = Phase::Feed;
    m_request = Send(m_jsonURL, kMaxFeedBytes, true);
    // Nothing will arrive for StepDownload to take, so the failure is handled at once; otherwise
    // m_isDownloading would stay set and block every later load.
    if (!m_request) OnJson(NoWebRequests());
}

void CrossPromoManager::OnJson(const platform::WebResponse& response) {
    if (!response.Succeeded()) {
        Log::Warning("cross promo : Json Load Failed" + response.error);
        m_isImagesDownloadFailed = true;
        m_persister->m_lastTimeLoad = 0;
        EndDownload();
        return;
    }
    Log::Info("cross promo : load json  success");
    // Held back until the pictures are in; AfterPopups hands them to the persister.
    m_pendingValidators = CrossPromoValidatorsData{m_jsonURL, response.etag, response.lastModified};
    if (response.outcome == platform::WebResponse::Outcome::NotModified) {
        // The server still has the feed whose validators were kept: the stored one.
        m_persister->SetDownloadedDataUnchanged();
        // A "not modified" answer may carry no validators; the kept ones are carried over, so that
        // AfterPopups does not replace them with empty ones.
        if (m_pendingValidators.m_etag.empty() && m_pendingValidators.m_lastModified.empty())
            m_pendingValidators = m_persister->Validators();
    } else if (!m_persister->SetDownloadedData(response.body)) {
        EndDownload();
        return;
    }
    // Runs for an unchanged feed too, so pictures missing from the cache are fetched again.
    DownloadImages();
}

void CrossPromoManager::DownloadImages() {
    m_isImagesDownloadFailed = false;
    // Reset once per load and then only ever raised, so a difference among the banners still
    // counts after the popups have been compared.
    m_isDifferentVersion = false;
    Log::Info("cross promo : Start downloading, Image banner total : " +
              std::to_string(m_persister->DownloadedData().banners.size()));
    LoadIconImages(Phase::BannerImages);
}

void CrossPromoManager::LoadIconImages(Phase phase) {
    m_phase = phase;
    const bool banners = phase == Phase::BannerImages;
    const auto& downloaded =
        banners ? m_persister->DownloadedData().banners : m_persister->DownloadedData().popups;
    const auto& stored = banners ? m_persister->StoredData().banners : m_persister->StoredData().popups;
    if (!m_isDifferentVersion && !CrossPromoPersister::IsTotalDataSimilar(stored, downloaded))
        m_isDifferentVersion = true;
    // Each phase walks its own list from the first icon.
    m_iconIndex = 0;
    ContinueIcons();
}

void CrossPromoManager::ContinueIcons() {
    const bool banners = m_phase == Phase::BannerImages;
    const auto& downloaded =
        banners ? m_persister->DownloadedData().banners : m_persister->DownloadedData().popups;
    const auto& stored = banners ? m_persister->StoredData().banners : m_persister->StoredData().popups;
    platform::IDataFolder* folder = platform::Services::Get().dataFolder;
    // Goes on from m_iconIndex and stops at the first picture that must be fetched. With icons 0
    // and 1 cached and 2 missing, it sends for 2 and returns; OnIcon stores it, moves the index to
    // 3 and calls back here.
    for (; m_iconIndex < downloaded.size(); ++m_iconIndex) {
        const IconData& icon = downloaded[m_iconIndex];
        const std::string name = CrossPromoUtils::GetFileName(icon.img);
        if (!m_isDifferentVersion &&
            !CrossPromoPersister::IsInStoredData(stored, icon, static_cast<int>(m_iconIndex)))
            m_isDifferentVersion = true;
        // Only a plain name may become a file of the cache.
        if (!CrossPromoUtils::IsPlainFileName(name)) {
            IconFailed("cross promo : refused the icon file name \"" + Printable(name) + "\" of " +
                       Printable(icon.img));
            return;
        }
        // The cache is matched by file name alone, so a changed picture is fetched only if its
        // name changes too.
        if (folder && folder->Exists(CrossPromoUtils::CachePath(name))) continue;
        Log::Info("cross promo : Load Icon [" + std::to_string(stored.size()) + " stored] " +
                  std::to_string(m_iconIndex) + " - fileName : " + name);
        // The answer comes in a later frame, and OnIcon needs the name to file the picture under.
        m_iconFile = name;
        m_request = Send(icon.img, kMaxImageBytes, false);
        if (!m_request) OnIcon(NoWebRequests());
        return;
    }
    // Reached when every icon of the list is in the cache, or at once for an empty list.
    if (banners)
        AfterBanners();
    else
        AfterPopups();
}

void CrossPromoManager::OnIcon(const platform::WebResponse& response) {
    // Asks for Ok itself, since an outcome such as NotModified brings no picture; the error text
    // may then be empty, hence the fallback wording.
    if (response.outcome != platform::WebResponse::Outcome::Ok) {
        IconFailed("cross promo : Load Failed" +
                   (response.error.empty() ? std::string(" (no picture)") : response.error));
        return;
    }
    const platform::Services& services = platform::Services::Get();
    std::string error;
    auto picture = services.images
                       ? services.images->Decode(response.body, platform::kMaxOutsideImageSide, error)
                       : std::nullopt;
    if (!picture) {
        IconFailed("cross promo : Load Failed" + std::string(" (the picture ") + m_iconFile +
                   " is refused: " + (services.images ? error : "no image service") + ")");
        return;
    }
    // The cache gets the decoded picture written anew as PNG, whatever format the server sent,
    // under the feed's file name with its ending unchanged.
    const std::vector<uint8_t> png = services.images->EncodePng(*picture);
    const std::string path = CrossPromoUtils::CachePath(m_iconFile);
    if (png.empty() || !services.dataFolder ||
        !services.dataFolder->WriteText(path, std::string(png.begin(), png.end()))) {
        IconFailed("cross promo : Load Failed (cannot keep " + path + ")");
        return;
    }
    // The index moves on only once the file is written, so it counts the icons that are in the
    // cache.
    ++m_iconIndex;
    ContinueIcons();
}

// One failed icon ends the whole load. If the second of three banners fails, the third is not
// asked for and the popups are not begun; the first stays in the cache, and the next load skips
// it.
void CrossPromoManager::IconFailed(const std::string& line) {
    Log::Warning(line);
    m_isImagesDownloadFailed = true;
    m_persister->m_lastTimeLoad = 0;
    if (m_phase == Phase::BannerImages)
        AfterBanners();
    else
        AfterPopups();
}

void CrossPromoManager::AfterBanners() {
    if (m_isImagesDownloadFailed) {
        EndDownload();
        return;
    }
    Log::Info("cross promo : Start downloading, Image popup total : " +
              std::to_string(m_persister->DownloadedData().popups.size()));
    LoadIconImages(Phase::PopupImages);
}

void CrossPromoManager::AfterPopups() {
    if (!m_isImagesDownloadFailed) {
        if (m_isDifferentVersion) {
            Log::Info("cross promo : refresh stored json");
            // Comes before the refreshes and ShowBanner, which looks for banners in the stored
            // data.
            m_persister->OnLoadSuccess();
            if (CrossPromoBanner* banner = m_banner.Get()) banner->RefreshIcons();
            if (CrossPromoPopup* popup = m_popup.Get()) popup->RefreshIcon();
            ShowBanner(0);
        }
        // Kept only after a load with no failure. Saved earlier, they could make the server answer
        // "not modified" for a feed whose pictures never arrived and which was never stored.
        m_persister->SetValidators(m_pendingValidators);
    }
    EndDownload();
}

// Each way a load can end comes through here, which is what allows the next one to start.
void CrossPromoManager::EndDownload() {
    m_isDownloading = false;
    m_phase = Phase::Idle;
    if (m_persister) m_persister->CleanDownloadedData();
}

}  // namespace CrossPromo
