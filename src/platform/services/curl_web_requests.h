// The web requests of both backends, on libcurl's multi interface: the host steps it once a frame on the
// main thread, which moves every transfer on as far as it can go without waiting. Requests carry a fixed
// user agent and nothing else about the device: no cookies, no identifiers.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/web_request_checks.h"
#include "platform/services/web_requests.h"

namespace platform {

class CurlWebRequests : public IWebRequests {
public:
    // The game's name and version, the only thing a request says about who asks.
    static std::string UserAgent();

    CurlWebRequests();
    ~CurlWebRequests() override;
    CurlWebRequests(const CurlWebRequests&) = delete;
    CurlWebRequests& operator=(const CurlWebRequests&) = delete;

    Id Get(const WebRequest& request) override;
    std::optional<WebResponse> Take(Id id) override;
    bool Pending(Id id) const override;
    void Cancel(Id id) override;

    // Moves the transfers on without waiting; finished ones become results to take.
    void Step();

private:
    struct Transfer;
    void Finish(Transfer& t, int code);

    void* m_multi = nullptr;
    Id m_next = 1;
    std::map<Id, std::unique_ptr<Transfer>> m_transfers;
    WebAnswers m_answers;
};

}  // namespace platform
