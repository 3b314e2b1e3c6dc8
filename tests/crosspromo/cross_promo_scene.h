// The scenes the cross-promotion tests play: a first scene whose engine holds the persisters (with the
// cross-promotion's) and the cross-promotion system with a bottom banner of four icons and a popup; two
// plain scenes to change to.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace crosspromo_test {

// Assembles scene JSON by splicing the settings into raw string literals. Scenes() puts
// FirstScene() at the head of the list, and FirstScene() in turn joins four BannerIcon() fragments
// into the children of the banner node. All text goes in unescaped, so a setting has to be valid
// JSON at the spot where it lands. The order of the list matters: the numbers in bannerScenes and
// popupScenes are positions in it, so with the defaults the banner belongs to "first" and "third"
// and the popup to "third" alone.
struct SceneSettings {
    std::string feedUrl;
    int interval = 0;
    // Both timeouts pass through std::to_string, which writes six decimals: 1.f becomes 1.000000,
    // and anything below a millionth is lost.
    float connectTimeout = 1.f;
    float requestTimeout = 1.f;
    // Pasted without quotes, so it must be a complete JSON array, brackets included; "[]" names no
    // scene.
    std::string bannerScenes = "[0, 2]";
    std::string popupScenes = "[2]";
};

// The name built from i has to match an entry of the banner's m_icons ("Icon0" to "Icon3"). x is
// the authored centre: FirstScene passes -300, -100, 100 and 300, which leaves 100 between icons
// 100 wide.
inline std::string BannerIcon(int i, int x) {
    return R"({"name": "Icon)" + std::to_string(i) + R"(", "rect": {"pos": [)" + std::to_string(x) +
           R"(, 0], "size": [100, 100]}, "components": [{"type": "ImageView"},
        {"type": "BannerIcon", "m_image": ".", "m_placeHolder": ".", "m_adText": "Ad"}],
        "children": [{"name": "Ad", "rect": {"size": [60, 20]},
                      "children": [{"name": "Text", "components": [{"type": "TextLabel", "text": "Ad"}]}]}]})";
}

// feedUrl lands between quotes that the literal supplies, while the scene lists and numbers land
// bare. A quote or backslash in the URL would therefore break the whole scene text.
inline std::string FirstScene(const SceneSettings& s) {
    return R"({"nodes": [{"name": "Engine",
      "components": [{"type": "ScreenScaler", "referenceResolution": [1920, 1080], "scaleMode": "Expand"},
        {"type": "MrvEngine", "m_systemTemplates": [
          {"name": "Persisters", "components": [{"type": "GamePersisters"}],
           "children": [{"name": "PlayState", "components": [{"type": "KvoPersister"}]},
                        {"name": "CrossPromoData", "components": [{"type": "CrossPromoPersister"}]}]},
          {"name": "CrossPromo", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
           "components": [{"type": "CrossPromoManager", "m_jsonUrlAndroid": ")" +
           s.feedUrl + R"(", "m_loadJsonInterval": )" + std::to_string(s.interval) +
           R"(, "m_banner": "Banner", "m_popup": "Popup", "m_indexSceneBanner": )" + s.bannerScenes +
           R"(, "m_indexScenePopup": )" + s.popupScenes + R"(, "m_connectTimeout": )" +
           std::to_string(s.connectTimeout) + R"(, "m_requestTimeout": )" + std::to_string(s.requestTimeout) +
           R"(}],
           "children": [
             {"name": "Banner", "rect": {"size": [1000, 100]},
              "components": [{"type": "CrossPromoBanner", "m_position": "bottom",
                              "m_icons": ["Icon0", "Icon1", "Icon2", "Icon3"], "m_scaleSize": 1, "m_offset": 0}],
              "children": [)" +
           BannerIcon(0, -300) + "," + BannerIcon(1, -100) + "," + BannerIcon(2, 100) + "," +
           BannerIcon(3, 300) +
           R"(]},
             {"name": "Popup", "rect": {"size": [600, 600]},
              "components": [{"type": "FadeGroup"}, {"type": "CrossPromoPopup", "m_icon": "Icon",
                              "m_closeButton": "Close", "m_scaleSize": 1}],
              "children": [{"name": "Icon", "rect": {"size": [500, 500]},
                            "components": [{"type": "ImageView"}, {"type": "PopupIcon", "m_image": "."}]},
                           {"name": "Close", "rect": {"size": [80, 80]}, "components": [{"type": "ImageView"}]}]}
           ]}
        ]}]}]})";
}

inline std::vector<std::pair<std::string, std::string>> Scenes(const SceneSettings& s) {
    // Inserting a scene before "third" shifts its index and so changes where the default banner
    // and popup lists apply.
    return {{"first", FirstScene(s)},
            {"second", R"({"nodes": [{"name": "Second"}]})"},
            {"third", R"({"nodes": [{"name": "Third"}]})"}};
}

}  // namespace crosspromo_test
