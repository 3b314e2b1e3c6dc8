#include "platform/headless/headless_backend.h"

#include <unistd.h>

#include <filesystem>

#include "platform/log.h"

namespace platform::headless {

HeadlessBackend::HeadlessBackend() : HeadlessBackend(Options{}) {}

HeadlessBackend::HeadlessBackend(Options options) : m_options(std::move(options)) {
    namespace fs = std::filesystem;
    m_content = std::make_unique<ContentFolder>(ContentFolder::Locate(m_options.contentRoot));
    std::string dataRoot = m_options.dataRoot;
    if (dataRoot.empty()) {
        std::string tmpl = (fs::temp_directory_path() / "playset-data-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) m_tempRoot = tmpl;
        dataRoot = m_tempRoot;
    }
    m_data = std::make_unique<FileDataFolder>(dataRoot);
    m_sound = std::make_unique<HeadlessSoundSystem>(m_content->Root());
    m_world.SetScreenSize(m_options.screenWidth, m_options.screenHeight);

    Services& s = Services::Get();
    m_previous = s;
    s.keyboard = this;
    s.sprites = this;
    s.textResources = m_content.get();
    s.dataFolder = m_data.get();
    s.clockRandom = this;
    s.linkOpener = this;
    s.sound = m_sound.get();
}

HeadlessBackend::~HeadlessBackend() {
    // Scene content goes while the services are still installed.
    m_world.Clear();
    Services::Get() = m_previous;
    if (!m_tempRoot.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_tempRoot, ec);
    }
}

void HeadlessBackend::Step(float dt) {
    m_down = m_pending;
    m_pending.fill(false);
    m_world.Frame(dt);
    // Players count down after the frame, so a sound started this frame has played dt by the next.
    m_sound->Step(dt);
    m_down.fill(false);
}

void HeadlessBackend::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

bool HeadlessBackend::NativeSize(const std::string& sprite, Vec2& size) const {
    auto it = m_spriteSizes.find(sprite);
    if (it == m_spriteSizes.end()) return false;
    size = it->second;
    return true;
}

int64_t HeadlessBackend::UtcNowSeconds() const {
    return m_options.utcStart + static_cast<int64_t>(m_world.Time());
}

uint64_t HeadlessBackend::NewSeed() {
    // splitmix64: reproducible, yet every call differs.
    uint64_t z = (m_seed += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool HeadlessBackend::OpenLink(const std::string& url) {
    m_openedLinks.push_back(url);
    Log::Info("headless: would open " + url);
    return true;
}

}  // namespace platform::headless
