// The rule that turns an icon address into a cache file name, on arbitrary bytes: a name that passes is
// plain enough that it can only name a file inside the cache folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "crosspromo/feed/cross_promo_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view address(reinterpret_cast<const char*>(data), size);
    const std::string name = CrossPromo::CrossPromoUtils::GetFileName(address);
    if (name.find('/') != std::string::npos) __builtin_trap();
    if (name.find("?raw=1") != std::string::npos) __builtin_trap();
    if (!CrossPromo::CrossPromoUtils::IsPlainFileName(name)) return 0;
    if (name.empty() || name.size() > 128 || name.front() == '.' || name.find("..") != std::string::npos)
        __builtin_trap();
    for (unsigned char c : name)
        if (c < 0x21 || c > 0x7E || c == '\\' || c == '%') __builtin_trap();
    const std::string path = CrossPromo::CrossPromoUtils::CachePath(name);
    if (path.rfind("crosspromo/", 0) != 0 || path.find('/', 11) != std::string::npos) __builtin_trap();
    return 0;
}
