// The cross-promotion feed: what the server sends and what "crosspromo.txt" keeps, one record for both.
#pragma once

#include <string>
#include <vector>

namespace CrossPromo {

struct IconData {
    // Web address of the icon's picture.
    std::string img;
    // The link opened when the icon is pressed.
    std::string url;

    template <class V>
    void Fields(V& f) {
        f("img", img);
        f("url", url);
    }
    bool operator==(const IconData&) const = default;
};

struct CrossPromoPersisterData {
    std::vector<IconData> banners;
    std::vector<IconData> popups;

    template <class V>
    void Fields(V& f) {
        f("banners", banners);
        f("popups", popups);
    }
    bool operator==(const CrossPromoPersisterData&) const = default;
};

// The validators the feed's server sent with the feed last stored (or found unchanged), so that the next
// request can ask whether anything changed. Kept beside "crosspromo.txt", which keeps its own format.
struct CrossPromoValidatorsData {
    std::string m_url;
    std::string m_etag;
    std::string m_lastModified;

    template <class V>
    void Fields(V& f) {
        f("m_url", m_url);
        f("m_etag", m_etag);
        f("m_lastModified", m_lastModified);
    }
    bool operator==(const CrossPromoValidatorsData&) const = default;
};

}  // namespace CrossPromo
