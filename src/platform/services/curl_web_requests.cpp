/*
 * Runs HTTP GET requests side by side on one curl multi handle without blocking the caller. Get
 * checks and configures a Transfer and returns its id; Step drives all of them and moves each
 * finished response into m_answers, where Take looks for it. Transfers advance only inside Step,
 * so the owner has to keep calling it. A request that cannot start still gets an id, and its
 * refusal goes through m_answers too.
 */
#include "platform/services/curl_web_requests.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <vector>

namespace platform {

namespace {

void GlobalInit() {
    static std::once_flag once;
    // Curl's global start is per process, so it runs once however many instances are made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string CurlWebRequests::UserAgent() {
    return "playset/1.0";
}

// Curl keeps raw pointers to this object and its error buffer while the transfer runs, so it sits
// behind a unique_ptr and must not move or go before its handle.
struct CurlWebRequests::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    size_t maxBytes = 0;
    bool capHit = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    WebResponse response;

    // The handle goes first, because it still refers to the header list.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    // Answering less than n makes curl abort the transfer. With a cap of 100 and 90 bytes held, a
    // piece of 20 is refused whole, and capHit lets Finish name the real reason.
    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        if (t->response.body.size() + n > t->maxBytes) {
            t->capHit = true;
            return 0;
        }
        t->response.body.append(data, n);
        return n;
    }

    // Curl passes one whole header line at a time, not null-terminated, hence the copy by length.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        const std::string line(data, n);
        // Each answer of a redirect chain starts again; only the last one's validators count.
        if (StartsWithNoCase(line, "http/")) {
            t->response.etag.clear();
            t->response.lastModified.clear();
        } else if (StartsWithNoCase(line, "etag:")) {
            // Skips the 5 characters of "etag:"; below, 14 for "last-modified:".
            t->response.etag = TrimmedHeaderValue(data + 5, n - 5);
        } else if (StartsWithNoCase(line, "last-modified:")) {
            t->response.lastModified = TrimmedHeaderValue(data + 14, n - 14);
        }
        return n;
    }
};

CurlWebRequests::CurlWebRequests() {
    GlobalInit();
    m_multi = curl_multi_init();
}

CurlWebRequests::~CurlWebRequests() {
    // Handles must leave the multi handle before they are cleaned up, and the multi handle goes
    // last.
    for (auto& [id, t] : m_transfers) curl_multi_remove_handle(static_cast<CURLM*>(m_multi), t->easy);
    m_transfers.clear();
    if (m_multi) curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

IWebRequests::Id CurlWebRequests::Get(const WebRequest& request) {
    const Id id = m_next++;
    auto t = std::make_unique<Transfer>();
    t->maxBytes = request.maxBytes;
    auto refuse = [&](const std::string& why) {
        // Handed out at the next step, like any other result.
        t->response.outcome = WebResponse::Outcome::ConnectionError;
        t->response.error = why;
        m_answers.Refuse(id, std::move(t->response));
        return id;
    };
    if (const std::string why = UrlRefusal(request.url); !why.empty()) return refuse(why);
    t->easy = curl_easy_init();
    if (!m_multi || !t->easy) return refuse("cannot start a web request");
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is held to the same two schemes as the first address.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, TimeoutMillis(request.connectTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, TimeoutMillis(request.totalTimeoutSeconds));
    // A server that trickles is dropped long before the total timeout would end it.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 16L);
    // Seconds, kept between 1 and 10: a total of 30000 ms gives 10, 4000 gives 4, and 500 would
    // give 0, which turns the check off, so it becomes 1.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME,
                     std::max(1L, std::min(10L, TimeoutMillis(request.totalTimeoutSeconds) / 1000)));
    // Stops early when the server announces its length; OnBody covers answers that do not.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    // Keeps curl from using signals for its timeouts, which does not go well with threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, UserAgent().c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    // A value with a control character, such as a line break, is left out whole, and the request
    // then goes without that condition.
    auto header = [&](const char* name, const std::string& value) {
        if (value.empty()) return;
        for (unsigned char c : value)
            if (c < 0x20 || c == 0x7F) return;
        t->headers = curl_slist_append(t->headers, (std::string(name) + ": " + value).c_str());
    };
    header("If-None-Match", request.ifNoneMatch);
    header("If-Modified-Since", request.ifModifiedSince);
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    // `t` still owns the handle and the headers here, so a refusal frees both on return.
    if (curl_multi_add_handle(static_cast<CURLM*>(m_multi), e) != CURLM_OK)
        return refuse("cannot start a web request");
    m_transfers.emplace(id, std::move(t));
    return id;
}

void CurlWebRequests::Step() {
    m_answers.Step();
    if (!m_multi || m_transfers.empty()) return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(m_multi), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(m_multi), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto it = m_transfers.begin(); it != m_transfers.end(); ++it) {
            if (it->second->easy != msg->easy_handle) continue;
            // The message is not valid once its handle is removed, so the result is read first.
            // Erasing the entry then frees the handle and ends the use of `it`, hence the break.
            Finish(*it->second, static_cast<int>(msg->data.result));
            curl_multi_remove_handle(static_cast<CURLM*>(m_multi), it->second->easy);
            m_answers.Finish(it->first, std::move(it->second->response));
            m_transfers.erase(it);
            break;
        }
    }
}

// Settles the outcome from curl's code first and the HTTP status second. A failed transfer keeps
// neither a partial body nor validators.
void CurlWebRequests::Finish(Transfer& t, int code) {
    WebResponse& r = t.response;
    if (code != CURLE_OK) {
        r.outcome = WebResponse::Outcome::ConnectionError;
        r.body.clear();
        // Passing the cap in OnBody reaches here as a plain write error, so capHit is asked as
        // well.
        if (t.capHit || code == CURLE_FILESIZE_EXCEEDED)
            r.error = "the answer is larger than " + std::to_string(t.maxBytes) + " bytes";
        else
            r.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(static_cast<CURLcode>(code));
        r.etag.clear();
        r.lastModified.clear();
        return;
    }
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (r.status >= 200 && r.status < 300) {
        r.outcome = WebResponse::Outcome::Ok;
    } else if (r.status == 304) {
        // The validators stay, unlike in the error case, as they still describe the caller's copy.
        r.outcome = WebResponse::Outcome::NotModified;
        r.body.clear();
    } else {
        r.outcome = WebResponse::Outcome::HttpError;
        r.error = "HTTP/1.1 " + std::to_string(r.status);
        r.body.clear();
        r.etag.clear();
        r.lastModified.clear();
    }
}

std::optional<WebResponse> CurlWebRequests::Take(Id id) {
    return m_answers.Take(id);
}

bool CurlWebRequests::Pending(Id id) const {
    return m_transfers.contains(id) || m_answers.RefusalWaiting(id);
}

// The id may be answered already or still under way, so both places are cleared.
void CurlWebRequests::Cancel(Id id) {
    m_answers.Forget(id);
    const auto it = m_transfers.find(id);
    if (it == m_transfers.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), it->second->easy);
    m_transfers.erase(it);
}

}  // namespace platform
