#include "crosspromo/feed/cross_promo_utils.h"

#include <cctype>

#include "platform/services/log.h"
#include "platform/services/services.h"

namespace CrossPromo {

std::string CrossPromoUtils::GetFileName(std::string_view filePath) {
    const size_t slash = filePath.find_last_of('/');
    std::string name(slash == std::string_view::npos ? filePath : filePath.substr(slash + 1));
    static constexpr std::string_view kRaw = "?raw=1";
    // Each search starts again from the front, so a marker formed by an earlier removal goes too:
    // "a?raw?raw=1=1" becomes "a?raw=1" and then "a".
    for (size_t at = name.find(kRaw); at != std::string::npos; at = name.find(kRaw))
        name.erase(at, kRaw.size());
    return name;
}

bool CrossPromoUtils::IsPlainFileName(std::string_view name) {
    // The empty test has to come first, because front() on an empty view is undefined.
    if (name.empty() || name.size() > 128 || name.front() == '.' || name.find("..") != std::string_view::npos)
        return false;
    const size_t query = name.find('?');
    // Without a '?' the position is npos and substr takes the whole name. The extension is looked
    // for in this part only, so "photo?x=.png" fails while "alpha.png?v=2" passes.
    const std::string_view base = name.substr(0, query);
    for (unsigned char c : base)
        if (!(std::isalnum(c) || c == '.' || c == '-' || c == '_') || c > 0x7F) return false;
    if (query != std::string_view::npos)
        for (unsigned char c : name.substr(query + 1))
            if (!(std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == '=' || c == '&') || c > 0x7F)
                return false;
    const size_t dot = base.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    std::string ext(base.substr(dot + 1));
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "png" || ext == "jpg" || ext == "jpeg";
}

// Joins without checking the name. LoadTexture checks it beforehand, and CachedSprite gets here
// only after LoadTexture returned a picture.
std::string CrossPromoUtils::CachePath(std::string_view fileName) {
    return std::string(kCacheFolder) + "/" + std::string(fileName);
}

std::optional<platform::Picture> CrossPromoUtils::LoadTexture(const std::string& fileName) {
    const platform::Services& services = platform::Services::Get();
    if (!services.dataFolder || !services.images || !IsPlainFileName(fileName)) return std::nullopt;
    const std::string path = CachePath(fileName);
    if (!services.dataFolder->Exists(path)) return std::nullopt;
    std::string why;
    const auto bytes = services.dataFolder->ReadTextUpTo(path, kMaxImageBytes, why);
    if (!bytes) {
        platform::Log::Warning("cross promo : cannot read the cached icon " + path + ": " + why);
        return std::nullopt;
    }
    std::string error;
    auto picture = services.images->Decode(*bytes, platform::kMaxOutsideImageSide, error);
    if (!picture) platform::Log::Warning("cross promo : the cached icon " + path + " is refused: " + error);
    return picture;
}

std::string CrossPromoUtils::CachedSprite(const std::string& img) {
    const std::string name = GetFileName(img);
    auto picture = LoadTexture(name);
    platform::IImageService* images = platform::Services::Get().images;
    if (!picture || !images) return {};
    return images->MakeSprite(CachePath(name), std::move(*picture));
}

int32_t CrossPromoUtils::GetCurrentSecond() {
    const platform::IClockRandom* clock = platform::Services::Get().clockRandom;
    // With no clock the time is 0; if no load was accepted before,
    // CrossPromoPersister::IsIntervalValid then refuses any positive interval.
    return clock ? static_cast<int32_t>(clock->UtcNowSeconds()) : 0;
}

}  // namespace CrossPromo
