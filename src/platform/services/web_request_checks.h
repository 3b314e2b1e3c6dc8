// What every web request backend checks alike: the address it may fetch, the header values it keeps and
// its timeouts in milliseconds.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/web_requests.h"

namespace platform {

// Whether s starts with prefix, given in lower case, in any case.
bool StartsWithNoCase(std::string_view s, const char* prefix);
// Whether a URL names an http or https resource (any case), the only schemes a request may use.
bool IsWebUrl(const std::string& url);
// Why an address is not fetched (a scheme other than http or https, a space or a control character), or
// empty when it may be.
std::string UrlRefusal(const std::string& url);
// A header value from a server, kept only when it is plain printable text of at most 1 KiB.
std::string TrimmedHeaderValue(const char* data, size_t size);
// A timeout in whole milliseconds, at least 1.
long TimeoutMillis(float seconds);

// The answers of a web requests backend until they are taken: finished ones, and refusals, which are handed
// out at the next step like any other answer.
class WebAnswers {
public:
    void Refuse(IWebRequests::Id id, WebResponse response) {
        m_refused.emplace_back(id, std::move(response));
    }
    void Finish(IWebRequests::Id id, WebResponse response) { m_done[id] = std::move(response); }
    // Refusals become answers to take.
    void Step();
    std::optional<WebResponse> Take(IWebRequests::Id id);
    bool RefusalWaiting(IWebRequests::Id id) const;
    void Forget(IWebRequests::Id id);

private:
    std::map<IWebRequests::Id, WebResponse> m_done;
    std::vector<std::pair<IWebRequests::Id, WebResponse>> m_refused;
};

}  // namespace platform
