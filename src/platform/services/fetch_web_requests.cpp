/*
 * Runs GET requests on the browser's fetch and turns what its callbacks report into answers that
 * wait in m_answers for Take. Get files the handle and the size cap under a new id, and the static
 * callbacks get back to the object through the Owner hung on the handle's userData. Finish and
 * Cancel both close the handle and erase its entry, so m_fetches holds just the requests still
 * running. A refused URL never reaches the browser: its answer goes straight to m_answers.
 */
#include "platform/services/fetch_web_requests.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

namespace platform {

namespace {

// What a callback needs to find its request; the handle's user data, freed when the handle is closed.
struct Owner {
    FetchWebRequests* requests;
    IWebRequests::Id id;
};

// The value of one header in the browser's "name: value\r\n" list, or empty; `name` in lower case with its
// colon.
std::string HeaderValue(const std::string& headers, const char* name) {
    const size_t len = std::strlen(name);
    size_t line = 0;
    while (line < headers.size()) {
        size_t end = headers.find('\n', line);
        if (end == std::string::npos) end = headers.size();
        const std::string_view text(headers.data() + line, end - line);
        // The first matching line wins. Only the '\n' is cut off here, so the '\r' is still at the
        // end of what is passed on for trimming.
        if (StartsWithNoCase(text, name)) return TrimmedHeaderValue(text.data() + len, text.size() - len);
        line = end + 1;
    }
    return {};
}

std::string ResponseHeaders(emscripten_fetch_t* fetch) {
    const size_t n = emscripten_fetch_get_response_headers_length(fetch);
    // One byte longer than the headers, because the copy ends with a zero; the resize drops it
    // again.
    std::string out(n + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, out.data(), out.size());
    out.resize(n);
    return out;
}

// Closing a fetch that is still under way makes emscripten call its onerror from inside the close.
// With userData already cleared, that call returns at the null owner check instead of reading the
// freed Owner or answering the request twice.
void Close(emscripten_fetch_t* fetch) {
    delete static_cast<Owner*>(fetch->userData);
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);
}

}  // namespace

FetchWebRequests::~FetchWebRequests() {
    // The callbacks hold a plain pointer to this object, so no fetch may outlive it. Close leaves
    // m_fetches alone, which keeps the loop's iterator valid.
    for (auto& [id, f] : m_fetches) Close(f.handle);
}

IWebRequests::Id FetchWebRequests::Get(const WebRequest& request) {
    const Id id = m_next++;
    if (const std::string why = UrlRefusal(request.url); !why.empty()) {
        WebResponse refused;
        refused.error = why;
        m_answers.Refuse(id, std::move(refused));
        return id;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The browser knows no connect timeout of its own: the whole request has the total one.
    attr.timeoutMSecs = static_cast<unsigned long>(TimeoutMillis(request.totalTimeoutSeconds));
    attr.onsuccess = &FetchWebRequests::OnSuccess;
    attr.onerror = &FetchWebRequests::OnError;
    attr.onprogress = &FetchWebRequests::OnProgress;
    // Names and values alternate and a null ends the list: with only an etag it is
    // "If-None-Match", its value, null. The pointers borrow from request, which outlives the call
    // that starts the fetch.
    std::vector<const char*> headers;
    if (!request.ifNoneMatch.empty())
        headers.insert(headers.end(), {"If-None-Match", request.ifNoneMatch.c_str()});
    if (!request.ifModifiedSince.empty())
        headers.insert(headers.end(), {"If-Modified-Since", request.ifModifiedSince.c_str()});
    headers.push_back(nullptr);
    attr.requestHeaders = headers.data();
    attr.userData = new Owner{this, id};
    emscripten_fetch_t* handle = emscripten_fetch(&attr, request.url.c_str());
    m_fetches[id] = Fetch{handle, request.maxBytes};
    return id;
}

// Takes the id by value because the callbacks pass owner->id, and Close frees that Owner. An id
// with no entry is ignored, so a request is answered at most once.
void FetchWebRequests::Finish(Id id, WebResponse response) {
    const auto it = m_fetches.find(id);
    if (it == m_fetches.end()) return;
    Close(it->second.handle);
    m_fetches.erase(it);
    m_answers.Finish(id, std::move(response));
}

void FetchWebRequests::OnSuccess(emscripten_fetch_t* fetch) {
    auto* owner = static_cast<Owner*>(fetch->userData);
    if (!owner) return;
    FetchWebRequests& self = *owner->requests;
    const auto it = self.m_fetches.find(owner->id);
    WebResponse r;
    r.status = fetch->status;
    // Size is tested before status, so an oversized answer is reported as that whatever its
    // status, and its body is not copied.
    if (it != self.m_fetches.end() && fetch->numBytes > it->second.maxBytes) {
        r.error = "the answer is larger than " + std::to_string(it->second.maxBytes) + " bytes";
    } else if (fetch->status == 304) {
        r.outcome = WebResponse::Outcome::NotModified;
    } else if (fetch->status >= 200 && fetch->status < 300) {
        r.outcome = WebResponse::Outcome::Ok;
        r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        const std::string headers = ResponseHeaders(fetch);
        r.etag = HeaderValue(headers, "etag:");
        r.lastModified = HeaderValue(headers, "last-modified:");
    } else {
        r.outcome = WebResponse::Outcome::HttpError;
        r.error = "the server answered " + std::to_string(fetch->status);
    }
    self.Finish(owner->id, std::move(r));
}

void FetchWebRequests::OnError(emscripten_fetch_t* fetch) {
    auto* owner = static_cast<Owner*>(fetch->userData);
    if (!owner) return;
    WebResponse r;
    r.status = fetch->status;
    if (fetch->status >= 400) {
        r.outcome = WebResponse::Outcome::HttpError;
        r.error = "the server answered " + std::to_string(fetch->status);
    } else {
        // The browser tells a page no more than this: no answer, a timeout, or one it may not read.
        r.error =
            "no answer that this page may read (no connection, a timeout, or a server without CORS headers)";
    }
    owner->requests->Finish(owner->id, std::move(r));
}

void FetchWebRequests::OnProgress(emscripten_fetch_t* fetch) {
    auto* owner = static_cast<Owner*>(fetch->userData);
    if (!owner) return;
    FetchWebRequests& self = *owner->requests;
    const auto it = self.m_fetches.find(owner->id);
    if (it == self.m_fetches.end()) return;
    const size_t cap = it->second.maxBytes;
    // The total may be 0 when the server announces no length, so the bytes received so far are
    // tested too. With a cap of 1000, an announced 5000 fails at the first progress call; an
    // unannounced body fails once more than 1000 bytes have come. Finish then frees the owner, so
    // nothing may use it afterwards.
    if (fetch->totalBytes > cap || fetch->dataOffset + fetch->numBytes > cap) {
        WebResponse r;
        r.error = "the answer is larger than " + std::to_string(cap) + " bytes";
        self.Finish(owner->id, std::move(r));
    }
}

std::optional<WebResponse> FetchWebRequests::Take(Id id) {
    return m_answers.Take(id);
}

bool FetchWebRequests::Pending(Id id) const {
    return m_fetches.count(id) != 0 || m_answers.RefusalWaiting(id);
}

void FetchWebRequests::Cancel(Id id) {
    m_answers.Forget(id);
    if (const auto it = m_fetches.find(id); it != m_fetches.end()) {
        Close(it->second.handle);
        m_fetches.erase(it);
    }
}

void FetchWebRequests::Step() {
    m_answers.Step();
}

}  // namespace platform
