// A finger going down on the shipped room is answered in the very next frame drawn: the shipped executable
// plays a script that presses the teddy, the drum and the fridge at once, and its screenshot of the first
// frame after the press is compared, region by region, with the same frame of a run without the press.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/image_service.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Where the three stand on a 1920 x 1080 screen, in script pixels (origin bottom left).
struct Spot {
    const char* name;
    int x, y;
};
constexpr Spot kSpots[] = {{"teddy", 659, 289}, {"drum", 1253, 388}, {"fridge", 116, 645}};
// The press comes before the frame that starts at 1.5 s: the 91st of a 60 Hz run.
constexpr int kFramesToPress = 90;

class PressAnswerTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir = testing_support::MakeTempFolder("playset-press"); }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs the room for `frames` frames, pressing every spot when `press`, and answers the screenshot.
    platform::Picture Run(const std::string& name, int frames, bool press) {
        const fs::path data = m_dir / (name + "-data");
        const fs::path shot = m_dir / (name + ".png");
        std::vector<std::string> args = {PLAYSET_BINARY, "--headless", "--consent-given",      "--scene",
                                         "room",         "--data",     data.string(),          "--size",
                                         "1920x1080",    "--frames",   std::to_string(frames), "--screenshot",
                                         shot.string()};
        if (press) {
            const fs::path script = m_dir / "press.json";
            std::ofstream out(script);
            out << R"({"screen": [1920, 1080], "strokes": [)";
            int pointer = 1;
            for (const Spot& s : kSpots) {
                const std::string at = "[" + std::to_string(s.x) + ", " + std::to_string(s.y) + "]";
                out << (pointer > 1 ? "," : "") << R"({"pointer": )" << pointer
                    << R"(, "points": [{"time": 1.5, "action": "press", "at": )" << at
                    << R"(}, {"time": 4, "action": "release", "at": )" << at << "}]}";
                ++pointer;
            }
            out << "]}";
            out.close();
            args.insert(args.end(), {"--script", script.string()});
        }
        EXPECT_EQ(testing_support::RunProgram(args, m_dir / (name + ".log")), 0)
            << testing_support::ReadWholeFile(m_dir / (name + ".log"));
        std::string error;
        std::optional<platform::Picture> picture =
            platform::DecodePicture(testing_support::ReadWholeFile(shot), 4096, error);
        EXPECT_TRUE(picture) << error;
        return picture ? *picture : platform::Picture{};
    }

    // Pixels of the 160 x 160 square around the spot that differ between the two pictures.
    static int Changed(const platform::Picture& a, const platform::Picture& b, const Spot& s) {
        if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return -1;
        int changed = 0;
        const int cy = a.height - s.y;
        for (int y = cy - 80; y < cy + 80; ++y)
            for (int x = s.x - 80; x < s.x + 80; ++x) {
                if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
                const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
                for (int c = 0; c < 3; ++c)
                    if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > 8) {
                        ++changed;
                        break;
                    }
            }
        return changed;
    }

    fs::path m_dir;
};

}  // namespace

TEST_F(PressAnswerTest, ThePressShowsOnTheTeddyTheDrumAndTheFridgeInTheFirstFrameAfterIt) {
    const platform::Picture before = Run("before-untouched", kFramesToPress, false);
    const platform::Picture beforePress = Run("before-pressed", kFramesToPress, true);
    const platform::Picture untouched = Run("untouched", kFramesToPress + 1, false);
    const platform::Picture pressed = Run("pressed", kFramesToPress + 1, true);
    for (const Spot& s : kSpots) {
        // Up to the press the two runs draw the same picture, so what differs after it is the press's answer.
        EXPECT_EQ(Changed(before, beforePress, s), 0) << s.name;
        EXPECT_GT(Changed(untouched, pressed, s), 200) << s.name;
    }
}
