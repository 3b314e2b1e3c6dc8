// The cross-promotion system: fetches the feed when the game starts and when the scene changes, no more
// often than its interval allows, fetches the icon pictures it does not have into the cache folder, and when
// the whole feed arrived and differs from the stored one, stores it and refreshes the views. It also decides
// per scene whether the banner and the popup show. The downloads are stepwise: a request is sent, the frame
// loop goes on, and the answer is handled in a later frame's update. Nothing about the child or the device is
// sent, and nothing records what was shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "crosspromo/feed/cross_promo_persister_data.h"
#include "crosspromo/view/cross_promo_banner.h"
#include "crosspromo/view/cross_promo_popup.h"
#include "mirovan/core/system.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"
#include "platform/services/web_requests.h"

namespace Mirovan::Kivo {
class KvoSystem;
}
namespace Mirovan::Serialization {
class GamePersisters;
}
namespace Mirovan::Audio {
class SfxManager;
}

namespace CrossPromo {

class CrossPromoPersister;

class CrossPromoManager : public platform::Component, public Mirovan::Core::ISystem {
public:
    // The most a feed and an icon picture may weigh; more is a failed request.
    static constexpr size_t kMaxFeedBytes = size_t{1} << 20;
    static constexpr size_t kMaxImageBytes = size_t{4} << 20;
    static constexpr int kMaxRedirects = 3;

    bool m_isActive = true;
    std::string m_jsonUrlIOS;
    std::string m_jsonUrlAndroid;
    std::string m_jsonUrlAmazon;
    int32_t m_loadJsonInterval = 3600;
    platform::CompRef<CrossPromoBanner> m_banner;
    platform::CompRef<CrossPromoPopup> m_popup;
    std::vector<int32_t> m_indexSceneBanner;
    std::vector<int32_t> m_indexScenePopup;
    // How long a request may take to connect, and in all, in seconds.
    float m_connectTimeout = 10.f;
    float m_requestTimeout = 30.f;

    template <class V>
    void Fields(V& f) {
        f("m_isActive", m_isActive);
        f("m_jsonUrlIOS", m_jsonUrlIOS);
        f("m_jsonUrlAndroid", m_jsonUrlAndroid);
        f("m_jsonUrlAmazon", m_jsonUrlAmazon);
        f("m_loadJsonInterval", m_loadJsonInterval);
        f("m_banner", m_banner);
        f("m_popup", m_popup);
        f("m_indexSceneBanner", m_indexSceneBanner);
        f("m_indexScenePopup", m_indexScenePopup);
        f("m_connectTimeout", m_connectTimeout);
        f("m_requestTimeout", m_requestTimeout);
    }

    void InitSystem() override;
    void StartSystem(Mirovan::Core::MrvEngine* engine) override;
    // Moves a download on, then updates the banner and the popup.
    void UpdateSystem(float dt) override;
    void OnChangeScene(int index) override;
    void OnDestroy() override;

    void DownloadJson();
    void ShowBanner(int delay);
    void ShowPopup(int delay) { ShowPopup(delay, false); }
    void ShowPopup(int delay, bool isAnyScene);
    void SetAdsStatus(bool adStatus) { m_isSystemAdsOn = adStatus; }

    bool IsDownloading() const { return m_isDownloading; }
    bool IsImagesDownloadFailed() const { return m_isImagesDownloadFailed; }
    CrossPromoPersister* Persister() const { return m_persister; }
    int CurrentSceneIndex() const { return m_currentSceneIndex; }

private:
    enum class Phase { Idle, Feed, BannerImages, PopupImages };

    void GetJson();
    void OnJson(const platform::WebResponse& response);
    void DownloadImages();
    // Starts the stepwise walk over one list of icons.
    void LoadIconImages(Phase phase);
    // Goes on with the walk: skips cached icons, sends the next request or ends the list.
    void ContinueIcons();
    void OnIcon(const platform::WebResponse& response);
    void IconFailed(const std::string& line);
    void AfterBanners();
    void AfterPopups();
    void EndDownload();
    void StepDownload();
    platform::IWebRequests::Id Send(const std::string& url, size_t maxBytes, bool conditional);

    Mirovan::Kivo::KvoSystem* m_system = nullptr;
    Mirovan::Serialization::GamePersisters* m_gamePersisters = nullptr;
    CrossPromoPersister* m_persister = nullptr;
    Mirovan::Audio::SfxManager* m_sfxManager = nullptr;
    int m_currentSceneIndex = 0;
    std::string m_jsonURL;
    bool m_isImagesDownloadFailed = false;
    bool m_isDifferentVersion = false;
    bool m_isGameStart = false;
    bool m_isDownloading = false;
    bool m_isSystemAdsOn = false;
    bool m_hideAdText = false;

    // The stepwise download: where it is, the request it waits for, and the icon it is at.
    Phase m_phase = Phase::Idle;
    platform::IWebRequests::Id m_request = 0;
    size_t m_iconIndex = 0;
    std::string m_iconFile;
    // The validators of the feed being downloaded; kept once the run has gone through.
    CrossPromoValidatorsData m_pendingValidators;
};

}  // namespace CrossPromo
