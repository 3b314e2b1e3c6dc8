/*
 * Screens addresses, header values and timeouts, and holds answers until they are collected. A
 * refusal waits in m_refused until Step moves it to m_done, the one place Take looks, so it cannot
 * be taken before a Step.
 */
#include "platform/services/web_request_checks.h"

#include <cctype>
#include <cmath>

namespace platform {

bool StartsWithNoCase(std::string_view s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool IsWebUrl(const std::string& url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

std::string UrlRefusal(const std::string& url) {
    if (!IsWebUrl(url)) return "only http and https addresses are fetched: " + url;
    // Read as unsigned, since with a signed char a UTF-8 byte such as 0xC3 would be negative and
    // count as a control character.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return "the address holds a space or a control character";
    return {};
}

std::string TrimmedHeaderValue(const char* data, size_t size) {
    size_t b = 0, e = size;
    while (b < e && (data[b] == ' ' || data[b] == '\t')) ++b;
    while (e > b && (data[e - 1] == '\r' || data[e - 1] == '\n' || data[e - 1] == ' ')) --e;
    std::string out(data + b, e - b);
    for (unsigned char c : out)
        if (c < 0x20 || c == 0x7F) return {};
    return out.size() <= 1024 ? out : std::string();
}

long TimeoutMillis(float seconds) {
    // Rounds up, so that 0.0004 s gives 1 and not 0; zero, negative, infinite and NaN values also
    // give 1.
    return std::isfinite(seconds) && seconds > 0.f ? static_cast<long>(std::ceil(seconds * 1000.f)) : 1L;
}

void WebAnswers::Step() {
    for (auto& [id, response] : m_refused) m_done[id] = std::move(response);
    m_refused.clear();
}

std::optional<WebResponse> WebAnswers::Take(IWebRequests::Id id) {
    const auto it = m_done.find(id);
    if (it == m_done.end()) return std::nullopt;
    WebResponse r = std::move(it->second);
    m_done.erase(it);
    return r;
}

bool WebAnswers::RefusalWaiting(IWebRequests::Id id) const {
    for (const auto& [refused, response] : m_refused)
        if (refused == id) return true;
    return false;
}

void WebAnswers::Forget(IWebRequests::Id id) {
    m_done.erase(id);
    // A refusal left here would turn up in m_done at the next Step, after its request was dropped.
    std::erase_if(m_refused, [id](const auto& r) { return r.first == id; });
}

}  // namespace platform
