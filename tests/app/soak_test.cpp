// An hour of play in frame time: random fingers with a fixed seed over every scene of the build list (read
// from the content, so new scenes take part), scene changes, saves by the keyboard shortcut, and relaunches
// on the same data folder. The saved world reads back after every save, a relaunch finds what was saved,
// no error line is logged, and the memory, printed every minute of play, stays under a generous ceiling.
// Under the sanitizers the play is shortened.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/save_on_exit.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/core/kvo_persister_data.h"
#include "mirovan/serialization/record_json.h"
#include "shipped_game.h"

namespace testing_support {
namespace {

// Minutes of play; the sanitizer build sets fewer.
#ifndef PLAYSET_SOAK_MINUTES
#define PLAYSET_SOAK_MINUTES 60
#endif
constexpr int kMinutes = PLAYSET_SOAK_MINUTES;
// How much the memory may grow after the first five minutes. The address sanitizer keeps freed memory in a
// quarantine of up to 256 MiB and its allocator's caches grow with it, so its build allows more.
#ifndef PLAYSET_SOAK_GROWTH_MIB
#define PLAYSET_SOAK_GROWTH_MIB 128
#endif
constexpr double kGrowthMiB = PLAYSET_SOAK_GROWTH_MIB;
constexpr int kFramesPerMinute = 3600;

double ResidentMiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class SoakTest : public ShippedGameTest {
protected:
    // Runs frames of play, sampling the memory at each new minute.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (++m_frames % kFramesPerMinute == 0) {
                const double rss = ResidentMiB();
                m_memory.push_back(rss);
                std::printf(
                    "soak: minute %3d  rss %7.1f MiB  scene %-12s changes %4d  saves %4d  launches %3d\n",
                    m_frames / kFramesPerMinute, rss, m_scene.c_str(), m_changes, m_saves, m_launches);
                std::fflush(stdout);
            }
        }
    }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    platform::Vec2 Anywhere() {
        return {static_cast<float>(Between(0, 1279)), static_cast<float>(Between(0, 719))};
    }
    Mirovan::Kivo::KvoGameController* Controller() {
        platform::SceneNode* node = World().Find("/Canvas/Controller");
        return node ? node->GetComponent<Mirovan::Kivo::KvoGameController>() : nullptr;
    }
    std::string PlayStateText() { return Mirovan::Serialization::EncodeRecord(Persister()->m_data); }
    // The play-state file as it is on the disk now must read; answers it encoded again.
    std::string SavedWorld() {
        std::ifstream in(m_data / "kvodata.txt", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        Mirovan::Kivo::KvoPersisterData saved;
        std::string why;
        EXPECT_TRUE(Mirovan::Serialization::DecodeRecord(text, saved, &why))
            << "the saved world does not read back after " << m_saves << " saves: " << why;
        return Mirovan::Serialization::EncodeRecord(saved);
    }

    // Goes to the scene the way the game does: through the play scene's controller (which saves), else
    // as a menu button does.
    void GoTo(const std::string& scene) {
        if (auto* controller = Controller()) {
            controller->ToScene(scene);
            ++m_saves;
        } else {
            World().LoadScene(scene);
        }
        ++m_changes;
        m_scene = scene;
        Play(2);
        SavedWorld();
    }

    // The game is ended as a quit does (the open play scene saved) and started again on the same folder.
    void Relaunch() {
        if (Luntor::Kivo::SaveOpenPlayScenes(World()) > 0) ++m_saves;
        const std::string kept = PlayStateText();
        m_finger.reset();
        m_backend.reset();
        platform::ClearQuitRequest();
        EXPECT_EQ(SavedWorld(), kept) << "what the quit saved is not what the play had";
        Launch();
        ++m_launches;
        m_scene = World().BuildList().front();
        EXPECT_EQ(PlayStateText(), kept) << "the relaunch did not find what was saved";
    }

    // One child's gesture somewhere on the screen.
    void Gesture() {
        const int kind = Between(0, 9);
        if (kind < 4) {
            const platform::Vec2 at = Anywhere();
            m_finger->Press(1, at);
            const int held = Between(0, 20);
            Play(held);
            m_finger->Release(1);
        } else if (kind < 8) {
            m_finger->Press(1, Anywhere());
            const int steps = Between(3, 30), per = Between(1, 2);
            const platform::Vec2 to = Anywhere();
            for (int s = 0; s < steps; ++s) {
                const platform::Vec2 from = m_finger->Position(1);
                m_finger->Move(1, from + (to - from) * (1.f / static_cast<float>(steps - s)), 1, 0);
                Play(per);
            }
            m_finger->Release(1);
        } else if (kind == 8 && Controller()) {
            // The keyboard shortcut that saves a play scene.
            m_backend->PressKey(platform::Key::S);
            Play(1);
            ++m_saves;
            SavedWorld();
        }
        Play(Between(1, 90));
    }

    std::mt19937 m_rng{20261224};
    int m_frames = 0;
    int m_changes = 0;
    int m_saves = 0;
    int m_launches = 1;
    std::string m_scene;
    std::vector<double> m_memory;
};

}  // namespace

TEST_F(SoakTest, AnHourOfRandomPlayOverEverySceneWithChangesSavesAndRelaunches) {
    platform::LogCapture log;
    const auto wallStart = std::chrono::steady_clock::now();
    Launch();
    const std::vector<std::string> scenes = World().BuildList();
    ASSERT_FALSE(scenes.empty());
    m_scene = scenes.front();
    std::vector<int> visits(scenes.size(), 0);
    // The scenes in rounds, each round in a new random order: every scene is played in every round.
    std::vector<size_t> order;
    while (m_frames < kMinutes * kFramesPerMinute) {
        if (order.empty()) {
            for (size_t i = 0; i < scenes.size(); ++i) order.push_back(i);
            std::shuffle(order.begin(), order.end(), m_rng);
        }
        const size_t next = order.back();
        order.pop_back();
        GoTo(scenes[next]);
        ++visits[next];
        // Ten to sixty seconds in the scene (its own buttons may take the child elsewhere meanwhile).
        const int until = m_frames + Between(600, 3600);
        while (m_frames < until) Gesture();
        if (Between(0, 5) == 0) Relaunch();
    }
    Relaunch();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    std::printf("soak: %d minutes of play (%d frames) in %.1f s: %d scene changes, %d saves, %d launches\n",
                m_frames / kFramesPerMinute, m_frames, wall, m_changes, m_saves, m_launches);
    for (size_t i = 0; i < scenes.size(); ++i) {
        std::printf("soak: scene %-12s visited %d times\n", scenes[i].c_str(), visits[i]);
        EXPECT_GT(visits[i], 0) << scenes[i] << " was never played";
    }
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty())
        << log.Texts(platform::LogLevel::Error).size()
        << " error lines, the first: " << log.Texts(platform::LogLevel::Error).front();

    // After the first five minutes (caches, pools and every scene's sprites filled) the memory does not grow
    // by more than a generous margin, which a leak of a kilobyte per frame would pass within the hour.
    ASSERT_GE(m_memory.size(), 5u);
    const double settled = *std::min_element(m_memory.begin() + 4, m_memory.end());
    const double peak = *std::max_element(m_memory.begin(), m_memory.end());
    std::printf("soak: rss first %.1f MiB, settled %.1f MiB, peak %.1f MiB, last %.1f MiB\n",
                m_memory.front(), settled, peak, m_memory.back());
    EXPECT_LT(m_memory.back() - settled, kGrowthMiB);
    EXPECT_LT(peak, 2048.0 + kGrowthMiB);
}

}  // namespace testing_support
