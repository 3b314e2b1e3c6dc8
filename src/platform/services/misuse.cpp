#include "platform/services/misuse.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/services/log.h"

namespace platform::detail {

void ReportMisuse(std::string_view what, const char* file, int line, std::atomic<bool>& told) {
    const std::string text = "misuse: " + std::string(what) + " (" + file + ":" + std::to_string(line) + ")";
    if constexpr (kMisuseStops) {
        // Straight to stderr: a log sink or capture may hold the line, and the program ends here.
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
        std::abort();
    } else {
        if (told.exchange(true)) return;
        Log::Error(text);
    }
}

}  // namespace platform::detail
