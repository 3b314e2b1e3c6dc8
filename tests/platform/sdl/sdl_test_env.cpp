/*
 * Sets SDL's driver variables during static initialisation, and gives tests fixture paths, scratch
 * folders and WAV files synthesised sample by sample.
 */
#include "sdl_test_env.h"

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "support/test_scene.h"

namespace sdl_test {

namespace {
// Before any test starts SDL.
const bool kDrivers = [] {
    // The final 1 overwrites a value inherited from the shell; a test's own later setenv still
    // wins.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();
}  // namespace

std::string RenderFixture(const std::string& relative) {
    (void)kDrivers;
    const std::string root = testing_support::Fixture("render");
    return relative.empty() ? root : root + "/" + relative;
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "playset-sdl-XXXXXX").string();
    // mkdtemp fills in the X's in place, so tmpl must be writable; on failure m_path stays empty
    // and the destructor removes nothing.
    if (::mkdtemp(tmpl.data())) m_path = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
}

void WriteSineWav(const std::string& path, float seconds, int rate, float hz) {
    // The fraction is dropped: 0.25 s at 22050 Hz gives 5512 samples.
    const uint32_t samples = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // RIFF's size leaves out its own first 8 bytes: 4000 samples give 8036.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        const float v = std::sin(2.f * 3.14159265f * hz * static_cast<float>(i) / static_cast<float>(rate));
        // Goes through int16_t because converting a negative float straight to unsigned is
        // undefined.
        u16(static_cast<uint16_t>(static_cast<int16_t>(v * 20000.f)));
    }
}

}  // namespace sdl_test
