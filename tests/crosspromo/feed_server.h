// A real HTTP server on 127.0.0.1 for the cross-promotion tests (cpp-httplib, on a port of its own
// choosing): a feed whose text the test sets, icons drawn here, and the hostile answers the tests need.
// Counts the requests of every path and keeps the headers of the last one.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/services/image_service.h"

namespace crosspromo_test {

// A small PNG of one colour, with a darker frame so that two icons tell apart on a screenshot.
inline std::string IconPng(uint8_t r, uint8_t g, uint8_t b, int side = 64) {
    // The cast comes first so that the whole product is worked out in size_t rather than int.
    std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The frame is 4 pixels wide: with a side of 64 it covers 0 to 3 and 60 to 63 in both
            // directions. At a side of 8 or less the frame fills the picture.
            const bool frame = x < 4 || y < 4 || x >= side - 4 || y >= side - 4;
            uint8_t* p = &px[(static_cast<size_t>(y) * side + x) * 4];
            // Integer halving, so 255 becomes 127; a channel of 0 stays 0 and looks the same in
            // the frame.
            p[0] = frame ? r / 2 : r;
            p[1] = frame ? g / 2 : g;
            p[2] = frame ? b / 2 : b;
            p[3] = 255;
        }
    const auto png = platform::EncodePng(px.data(), side, side, side * 4);
    return std::string(png.begin(), png.end());
}

// Answers on its own thread while the test thread changes the feed and icons and reads the counts,
// so the state they share is locked by m_mutex. The constructor sets up the routes and starts
// listening; the destructor stops the server and waits for the thread.
class FeedServer {
public:
    FeedServer() {
        m_server.Get("/feed.json", [this](const httplib::Request& req, httplib::Response& res) {
            // Count locks m_mutex itself, and the mutex is not recursive, so this has to come
            // before the lock below.
            Count(req);
            std::lock_guard lock(m_mutex);
            // An empty tag turns revalidation off: no ETag header is sent and the feed goes out in
            // full.
            if (!m_etag.empty()) {
                res.set_header("ETag", m_etag);
                // A match is answered with 304 and no body, whatever SetFeed has set since. To
                // have a changed feed delivered to a client that holds the tag, change the tag
                // too.
                if (req.get_header_value("If-None-Match") == m_etag) {
                    res.status = 304;
                    return;
                }
            }
            res.status = m_feedStatus;
            res.set_content(m_feed, "application/json");
        });
        m_server.Get(R"(/icons/([A-Za-z0-9_.\-]+))",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         Count(req);
                         const std::string name = req.matches[1];
                         std::lock_guard lock(m_mutex);
                         // A name marked as failing gives 404 even when SetIcon has stored bytes
                         // for it. The request has been counted by then.
                         if (m_failing.contains(name)) {
                             res.status = 404;
                             return;
                         }
                         const auto it = m_icons.find(name);
                         if (it == m_icons.end()) {
                             res.status = 404;
                             return;
                         }
                         res.set_content(it->second, "image/png");
                     });
        m_server.Get("/stall", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req);
            // Holds the request open without a byte until the client gives up or the server stops.
            for (int i = 0; i < 300 && !m_stopping; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Reached after 300 waits of 10 ms, about three seconds, or soon after m_stopping is
            // set. No lock is held during the wait, so other requests can still be counted and
            // answered.
            res.set_content("{}", "application/json");
        });
        m_server.Get("/big.json", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req);
            // A well-formed feed with empty lists, padded by 2 << 20 = 2097152 characters, so it
            // is its size that sets it apart.
            res.set_content(
                "{\"banners\":[],\"popups\":[],\"pad\":\"" + std::string(size_t{2} << 20, 'x') + "\"}",
                "application/json");
        });
        m_server.Get("/to-file", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req);
            // Sends the client from http to a file URL.
            res.set_redirect("file:///etc/passwd");
        });
        m_server.Get("/loop", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req);
            // Points back at itself; as each hop is counted, Requests("/loop") tells how many the
            // client followed.
            res.set_redirect("/loop");
        });
        // Bound and listening from here on: connections wait in the backlog until the loop accepts them.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // Started last, when the routes and m_port are already set.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~FeedServer() {
        // Set before stop so that a handler waiting in "/stall" leaves its loop; otherwise the
        // join could last until that wait runs out.
        m_stopping = true;
        m_server.stop();
        // The handlers use the members through this, so the thread must end before they are
        // destroyed.
        m_thread.join();
    }

    // The path must begin with a slash, since none is added after the port.
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // Leaving out the status sets it back to 200, also after an earlier call that set an error.
    void SetFeed(std::string text, int status = 200) {
        std::lock_guard lock(m_mutex);
        m_feed = std::move(text);
        m_feedStatus = status;
    }
    void SetIcon(const std::string& name, std::string bytes) {
        std::lock_guard lock(m_mutex);
        m_icons[name] = std::move(bytes);
    }
    // There is no call to undo this: the name fails for the rest of the server's life.
    void SetFailing(const std::string& name) {
        std::lock_guard lock(m_mutex);
        m_failing.insert(name);
    }
    void SetEtag(std::string etag) {
        std::lock_guard lock(m_mutex);
        m_etag = std::move(etag);
    }
    // Looks for the exact path and gives 0 for one that was not asked for. Answers of 304 and 404
    // from the routes above count as well.
    int Requests(const std::string& path) const {
        std::lock_guard lock(m_mutex);
        const auto it = m_counts.find(path);
        return it == m_counts.end() ? 0 : it->second;
    }
    int IconRequests() const {
        std::lock_guard lock(m_mutex);
        int n = 0;
        // The rfind at position 0 is a prefix test, so the counts of all icon names are added up,
        // failed ones included.
        for (const auto& [path, count] : m_counts)
            if (path.rfind("/icons/", 0) == 0) n += count;
        return n;
    }
    httplib::Headers LastHeaders() const {
        // The headers are copied under the lock, so the caller's copy is not touched by later
        // requests.
        std::lock_guard lock(m_mutex);
        return m_lastHeaders;
    }

private:
    void Count(const httplib::Request& req) {
        std::lock_guard lock(m_mutex);
        ++m_counts[req.path];
        m_lastHeaders = req.headers;
    }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    // Atomic because the "/stall" handler reads it without taking the mutex.
    std::atomic<bool> m_stopping{false};
    // Mutable so that the const getters can lock it. It guards the fields below.
    mutable std::mutex m_mutex;
    std::string m_feed = "{\"banners\":[],\"popups\":[]}";
    int m_feedStatus = 200;
    std::string m_etag;
    std::map<std::string, std::string> m_icons;
    std::set<std::string> m_failing;
    std::map<std::string, int> m_counts;
    httplib::Headers m_lastHeaders;
};

}  // namespace crosspromo_test
