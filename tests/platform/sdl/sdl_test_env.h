// Shared by the SDL backend tests: SDL runs with its dummy video and audio drivers, so the tests need no
// display and no sound card; a test that wants another driver sets it before it starts SDL's audio.
#pragma once

#include <string>

namespace sdl_test {

// The render fixture folder (tests/fixtures/render): sprites, fonts.json and the scene.
std::string RenderFixture(const std::string& relative = "");

// A fresh temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Writes a 16-bit mono PCM WAV of a sine tone.
void WriteSineWav(const std::string& path, float seconds, int rate = 22050, float hz = 440.f);

}  // namespace sdl_test
