// Web requests for the layers above: an HTTP GET is started in one frame and its result is taken in a
// later one, on the main thread; nothing waits on the network. Only http and https are spoken, redirects
// included; every request has a connect and a total timeout and a cap on the bytes it receives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct WebRequest {
    std::string url;
    float connectTimeoutSeconds = 10.f;
    float totalTimeoutSeconds = 30.f;
    // More bytes than this in the body end the request as a failure, counted while they arrive.
    size_t maxBytes = size_t{1} << 20;
    int maxRedirects = 3;
    // Validators of an earlier answer: the server may then answer "not modified" without a body.
    std::string ifNoneMatch;
    std::string ifModifiedSince;
};

struct WebResponse {
    enum class Outcome {
        Ok,
        // The server says the validators still hold (304): no body.
        NotModified,
        // Nothing usable came back: no connection, a timeout, a refused scheme or redirect, a cap hit.
        ConnectionError,
        // The server answered with an error status.
        HttpError,
    };
    Outcome outcome = Outcome::ConnectionError;
    long status = 0;
    std::string body;
    // Why it failed, for a log line.
    std::string error;
    // The validators the server sent with a successful answer (empty when none).
    std::string etag;
    std::string lastModified;

    bool Succeeded() const { return outcome == Outcome::Ok || outcome == Outcome::NotModified; }
};

class IWebRequests {
public:
    using Id = uint64_t;
    virtual ~IWebRequests() = default;
    // Starts a GET; its result is there to take from a later frame on (a refusal too). Never 0.
    virtual Id Get(const WebRequest& request) = 0;
    // The result once the request is done (handed out once), else none.
    virtual std::optional<WebResponse> Take(Id id) = 0;
    // Whether the request is still under way.
    virtual bool Pending(Id id) const = 0;
    // Drops the request and whatever it would have answered.
    virtual void Cancel(Id id) = 0;
};

}  // namespace platform
