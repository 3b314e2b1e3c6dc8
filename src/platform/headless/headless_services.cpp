/*
 * Implements the headless clock, seed sequence, sprite lookup, link log and temporary folder.
 */
#include "platform/headless/headless_services.h"

#include <unistd.h>

#include <filesystem>

#include "platform/services/log.h"

namespace platform::headless {

int64_t ManualClockRandom::UtcNowSeconds() const {
    // Fractions are cut off: 90.9 elapsed seconds add 90. Without an elapsed function the time
    // stays at the start.
    return m_utcStart + static_cast<int64_t>(m_elapsed ? m_elapsed() : 0.0);
}

uint64_t ManualClockRandom::NewSeed() {
    // The state moves on before it is mixed, so the first seed already differs from the initial
    // state.
    uint64_t z = (m_seed += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool SpriteSizes::NativeSize(const std::string& sprite, Vec2& size) const {
    auto it = m_sizes.find(sprite);
    if (it == m_sizes.end()) return false;
    size = it->second;
    return true;
}

bool LinkLog::OpenLink(const std::string& url) {
    m_opened.push_back(url);
    Log::Info("headless: would open " + url);
    return true;
}

TemporaryFolder::TemporaryFolder(bool wanted) {
    if (!wanted) return;
    // mkdtemp replaces the X's in place, so it needs a writable string; on failure m_path stays
    // empty and the destructor removes nothing.
    std::string tmpl = (std::filesystem::temp_directory_path() / "playset-data-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) m_path = tmpl;
}

TemporaryFolder::~TemporaryFolder() {
    if (m_path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

}  // namespace platform::headless
