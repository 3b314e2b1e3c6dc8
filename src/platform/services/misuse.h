// Reports a state that only wrong code can reach (a component updated with no object, a type registered
// twice, a frame started inside a frame), never one that content, a save file or the platform can cause:
// those stay handled cases with their own messages. Where asserts are on (debug and sanitizer builds) the
// program stops at the mistake, naming it and where it was found; elsewhere the line is logged at error
// level once per place and the caller steps around it:
//
//     if (PLATFORM_MISUSE(!Owner(), "component updated with no object")) return;
#pragma once

#include <atomic>
#include <string_view>

namespace platform {

// Whether a misuse stops the program in this build.
#if !defined(NDEBUG) || defined(PLAYSET_SANITIZED)
inline constexpr bool kMisuseStops = true;
#else
inline constexpr bool kMisuseStops = false;
#endif

namespace detail {
// Stops the program where misuse stops it; otherwise logs "misuse: what (file:line)" unless `told` was set.
void ReportMisuse(std::string_view what, const char* file, int line, std::atomic<bool>& told);
}  // namespace detail

}  // namespace platform

// True, with the misuse reported, when `wrong` holds; `what` names the misuse (any text a string_view takes).
#define PLATFORM_MISUSE(wrong, what)                                        \
    ([&]() -> bool {                                                        \
        if (!(wrong)) return false;                                         \
        static std::atomic<bool> told{false};                               \
        ::platform::detail::ReportMisuse((what), __FILE__, __LINE__, told); \
        return true;                                                        \
    }())
