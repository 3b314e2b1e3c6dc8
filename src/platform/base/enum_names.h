// Names of enumeration values, so that scene files may write an enumeration by name or by number.
// Declare them next to the enumeration, in its namespace (found by argument-dependent lookup):
//   enum class Loop { Restart, Yoyo };
//   PLATFORM_ENUM_NAMES(Loop, "Restart", "Yoyo")
#pragma once

#include <span>
#include <string_view>
#include <type_traits>

// The names of the values 0, 1, 2, ... in order.
#define PLATFORM_ENUM_NAMES(E, ...)                                            \
    [[maybe_unused]] inline std::span<const std::string_view> EnumNamesOf(E) { \
        static constexpr std::string_view kNames[] = {__VA_ARGS__};            \
        return kNames;                                                         \
    }

namespace platform {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNamesOf(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

}  // namespace platform
