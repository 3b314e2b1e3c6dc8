// The web requests of the browser build, on the browser's fetch: callbacks arrive between frames on the one
// thread there is, and the host steps it once a frame like the desktop's. The browser follows redirects and
// names itself; the page adds nothing about the device. A server that does not let the page read its answer
// (no CORS headers) is a failed download.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/web_request_checks.h"
#include "platform/services/web_requests.h"

struct emscripten_fetch_t;

namespace platform {

class FetchWebRequests : public IWebRequests {
public:
    FetchWebRequests() = default;
    ~FetchWebRequests() override;
    FetchWebRequests(const FetchWebRequests&) = delete;
    FetchWebRequests& operator=(const FetchWebRequests&) = delete;

    Id Get(const WebRequest& request) override;
    std::optional<WebResponse> Take(Id id) override;
    bool Pending(Id id) const override;
    void Cancel(Id id) override;

    // Hands out the requests refused before they began.
    void Step();
    size_t Running() const { return m_fetches.size(); }

private:
    struct Fetch {
        emscripten_fetch_t* handle = nullptr;
        size_t maxBytes = 0;
    };
    static void OnSuccess(emscripten_fetch_t* fetch);
    static void OnError(emscripten_fetch_t* fetch);
    static void OnProgress(emscripten_fetch_t* fetch);
    void Finish(Id id, WebResponse response);

    Id m_next = 1;
    std::map<Id, Fetch> m_fetches;
    WebAnswers m_answers;
};

}  // namespace platform
