// Two children's fingers on the shipped room in the window backend: SDL finger events pushed into its
// real event pump (on SDL's dummy video driver) drag two toys at once, each toy following its own finger.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/component_catalog.h"
#include "platform/content/content_folder.h"
#include "platform/content/scene_loader.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/sdl/window_backend.h"
#include "platform/services/log.h"

namespace fs = std::filesystem;
using platform::Vec2;
using platform::sdl::WindowBackend;

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

class TwoFingerDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Luntor::Kivo::RegisterAllComponents();
        m_data = fs::temp_directory_path() / ("playset-two-fingers-" + std::to_string(::getpid()));
        fs::remove_all(m_data);
        fs::create_directories(m_data);
        WindowBackend::Options o;
        o.contentRoot = platform::ContentFolder::Locate("");
        o.dataRoot = m_data.string();
        o.width = kWidth;
        o.height = kHeight;
        o.vsync = false;
        o.rest = false;
        m_backend = WindowBackend::Create(o);
        ASSERT_NE(m_backend, nullptr);
        const std::string scenes = o.contentRoot + "/scenes";
        World().SetBuildList(platform::ReadBuildList(scenes + "/build.json"));
        World().SetSceneSource([scenes](const std::string& name, int) {
            return std::move(platform::SceneLoader().LoadFile(scenes + "/" + name + ".json").roots);
        });
        ASSERT_TRUE(World().LoadSceneNow("room"));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Frames(30);
    }
    void TearDown() override {
        m_backend.reset();
        fs::remove_all(m_data);
    }

    platform::World& World() { return m_backend->GetWorld(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(m_backend->PumpEvents());
            m_backend->RunFrame(1.f / 60.f);
        }
    }
    platform::SceneNode* Find(const std::string& path) {
        platform::SceneNode* node = World().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    // World positions, in design units: a toy that lands on the shelf changes its parent.
    static Vec2 Pos(platform::SceneNode* node) {
        const float scale = node->GetWorld()->Find("/Canvas")->Rect().LocalScale().x;
        return Centre(node) / scale;
    }
    static Vec2 Centre(platform::SceneNode* node) {
        return platform::headless::ScriptedPointer::CentreOf(*node);
    }
    // A finger event at a screen position (pixels, y up), as SDL reports it: fractions of the window, y
    // down.
    static void Finger(Uint32 type, SDL_FingerID finger, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = at.x / kWidth;
        e.tfinger.y = 1.f - at.y / kHeight;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    fs::path m_data;
    std::unique_ptr<WindowBackend> m_backend;
};

}  // namespace

TEST_F(TwoFingerDragTest, TwoFingersDragTwoToysAtOnceEachFollowingItsOwn) {
    platform::SceneNode* teddy = Find("/Canvas/Room/Toys/Teddy");
    platform::SceneNode* car = Find("/Canvas/Room/Toys/Car");
    ASSERT_TRUE(teddy && car);
    const Vec2 teddyAt = Pos(teddy), carAt = Pos(car);
    const Vec2 teddyFinger = Centre(teddy), carFinger = Centre(car);
    // Apart, and moving apart: up and left for the teddy, up for the car, in the same frames.
    const Vec2 teddyBy{-200.f, 240.f}, carBy{40.f, 300.f};
    Finger(SDL_FINGERDOWN, 41, teddyFinger);
    Finger(SDL_FINGERDOWN, 77, carFinger);
    Frames(2);
    constexpr int kSteps = 20;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        Finger(SDL_FINGERMOTION, 41, teddyFinger + teddyBy * t);
        Finger(SDL_FINGERMOTION, 77, carFinger + carBy * t);
        Frames(1);
    }
    EXPECT_EQ(m_backend->Pointers().PointersDown(), (std::vector<int>{1, 2}));
    // Both toys are under their fingers while both are held: the canvas scale turns pixels into units.
    const float scale = World().Find("/Canvas")->Rect().LocalScale().x;
    ASSERT_GT(scale, 0.f);
    const Vec2 teddyMoved = Pos(teddy) - teddyAt, carMoved = Pos(car) - carAt;
    EXPECT_NEAR(teddyMoved.x, teddyBy.x / scale, 2.f);
    EXPECT_NEAR(teddyMoved.y, teddyBy.y / scale, 2.f);
    EXPECT_NEAR(carMoved.x, carBy.x / scale, 2.f);
    EXPECT_NEAR(carMoved.y, carBy.y / scale, 2.f);
    EXPECT_NEAR(Centre(teddy).x, teddyFinger.x + teddyBy.x, 2.f) << "the teddy is under its finger";
    EXPECT_NEAR(Centre(car).y, carFinger.y + carBy.y, 2.f) << "the car is under its finger";

    // One finger lets go: its toy is dropped while the other stays held where its finger is.
    Finger(SDL_FINGERUP, 41, teddyFinger + teddyBy);
    Frames(1);
    Finger(SDL_FINGERMOTION, 77, carFinger + carBy + Vec2{-100.f, 0.f});
    Frames(1);
    EXPECT_EQ(m_backend->Pointers().PointersDown(), (std::vector<int>{2}));
    EXPECT_NEAR(Pos(car).x - carAt.x, (carBy.x - 100.f) / scale, 2.f);
    Finger(SDL_FINGERUP, 77, carFinger + carBy + Vec2{-100.f, 0.f});
    Frames(90);
    EXPECT_TRUE(m_backend->Pointers().PointersDown().empty());
    // Dropped high in the air, both have fallen back towards the floor.
    EXPECT_LT(Pos(teddy).y, teddyAt.y + teddyBy.y / scale - 50.f);
    EXPECT_LT(Pos(car).y, carAt.y + carBy.y / scale - 50.f);
}
