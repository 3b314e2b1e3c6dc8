// The web requests a platform host steps each frame: libcurl on the desktop, the browser's fetch in the
// browser build.
#pragma once

#ifdef __EMSCRIPTEN__
#include "platform/services/fetch_web_requests.h"
namespace platform {
using HostWebRequests = FetchWebRequests;
}
#else
#include "platform/services/curl_web_requests.h"
namespace platform {
using HostWebRequests = CurlWebRequests;
}
#endif
