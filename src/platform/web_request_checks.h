// What every web request backend checks alike: the address it may fetch, the header values it keeps and
// its timeouts in milliseconds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

}  // namespace platform
