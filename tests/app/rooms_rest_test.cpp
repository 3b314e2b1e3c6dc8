// The shipped rooms come to rest: once nobody has touched a room for its quiet time, its clouds, belt and
// bulbs finish the cycle they are in and the picture stays still (the window's loop then rests); a touch
// anywhere sets them going. The rest changes no save: what a save would write is, frame by frame, what it
// is with the rest switched off, up to the frame the rest begins, and then stays as it was.
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/save_on_exit.h"
#include "app/shipped_game.h"
#include "platform/scene/draw_fingerprint.h"

using platform::Vec2;

namespace {

constexpr int kSecond = 60;
// Long enough for every ambient loop of the rooms to end its cycle (the high clouds' run takes 14.3 s).
constexpr int kLongestCycle = 15 * kSecond;

struct Room {
    const char* button;
    const char* scene;
};
constexpr Room kRooms[] = {{"Play", "room"}, {"Art", "art"}, {"Dressup", "dressup"}};

class RoomsRestTest : public testing_support::ShippedGameTest {
protected:
    void Enter(const Room& room) {
        TapOn(std::string("/Canvas/Menu/") + room.button);
        ASSERT_EQ(World().ActiveSceneName(), room.scene);
    }
    // A touch where nothing listens: the top edge of the screen, in the middle.
    void TouchNothing() {
        m_finger->Tap(1, Vec2{static_cast<float>(World().ScreenWidth()) / 2.f,
                              static_cast<float>(World().ScreenHeight()) - 4.f});
    }
    // Whether the picture changes over the next frames.
    bool PictureMoves(int frames) {
        const uint64_t before = platform::DrawFingerprint(World());
        bool moved = false;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            moved = moved || platform::DrawFingerprint(World()) != before;
        }
        return moved;
    }
    // What a save would write, hashed, after each of the frames.
    void TraceFrames(int frames, std::vector<uint64_t>& trace) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            trace.push_back(Luntor::Kivo::PlayStateHash(World()));
        }
    }
    // A visit: a touch, then the room left alone for its quiet time and every cycle's end, then a touch.
    // The play-state hash after every frame; the frame of the second touch in `touchAt`. `beforeTouch`
    // runs just before the second touch.
    std::vector<uint64_t> Visit(const Room& room, size_t& touchAt, const std::function<void()>& beforeTouch) {
        std::vector<uint64_t> trace;
        Enter(room);
        TouchNothing();
        TraceFrames(20 * kSecond + kLongestCycle + 2 * kSecond, trace);
        touchAt = trace.size();
        beforeTouch();
        TouchNothing();
        TraceFrames(2 * kSecond, trace);
        return trace;
    }
    // The hash of the play-state file on disk, once it is the one expected or after a while (the file
    // is written in the background).
    uint64_t PlayStateOnDisk(uint64_t expected) {
        uint64_t hash = 0;
        for (int i = 0; i < 250 && hash != expected; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::ifstream in(m_data / "kvodata.txt", std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            hash = Luntor::Kivo::TextHash(text.str());
        }
        return hash;
    }
};
TEST_F(RoomsRestTest, EveryRoomStopsAfterTwentyQuietSecondsAndATouchAnywhereStartsItAgain) {
    for (const Room& room : kRooms) {
        SCOPED_TRACE(room.scene);
        Launch();
        Enter(room);
        EXPECT_EQ(World().Ambient().QuietTime(), 20.f);
        Frames(15 * kSecond);
        EXPECT_TRUE(PictureMoves(kSecond));
        Frames(5 * kSecond + kLongestCycle);
        EXPECT_FALSE(PictureMoves(3 * kSecond));
        TouchNothing();
        EXPECT_EQ(World().ActiveSceneName(), room.scene);
        Frames(kSecond / 2);
        EXPECT_TRUE(PictureMoves(kSecond));
    }
}

TEST_F(RoomsRestTest, TheRestMakesAndLosesNoSave) {
    for (const Room& room : kRooms) {
        SCOPED_TRACE(room.scene);
        size_t touchAt = 0;
        m_editScene = nullptr;
        Launch();
        // The rest's last state has reached the disk before the touch, as any state does.
        const std::vector<uint64_t> resting = Visit(room, touchAt, [&] {
            const uint64_t now = Luntor::Kivo::PlayStateHash(World());
            EXPECT_EQ(PlayStateOnDisk(now), now);
        });
        TearDown();
        SetUp();
        m_editScene = [](const std::string&, std::string text) {
            const std::string shipped = "\"quietTime\": 20";
            const size_t at = text.find(shipped);
            if (at != std::string::npos) text.replace(at, shipped.size(), "\"quietTime\": 0");
            return text;
        };
        Launch();
        size_t awakeTouchAt = 0;
        const std::vector<uint64_t> awake = Visit(room, awakeTouchAt, [] {});
        EXPECT_EQ(World().Ambient().QuietTime(), 0.f);
        ASSERT_EQ(awake.size(), resting.size());

        // Alike up to the frame the rest begins (never before the quiet time is over); from there until
        // the touch the resting state stays what it was on that frame, a state the awake room went
        // through at a cycle's end.
        size_t first = 0;
        while (first < touchAt && resting[first] == awake[first]) ++first;
        EXPECT_GE(first, static_cast<size_t>(20 * kSecond));
        for (size_t i = first; i < touchAt; ++i) ASSERT_EQ(resting[i], resting[first - 1]) << "frame " << i;
        // The house and the dress-up room save nothing that moves by itself: their saves are the same.
        if (std::string(room.scene) != "art") {
            EXPECT_EQ(first, touchAt);
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
