// The window backend on SDL's dummy video driver: synthetic mouse, touch, key, focus and resize events go
// through the real event pump and reach the pointer event system, the key-down test and the canvas.
#include "platform/sdl/window_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/content/scene_loader.h"
#include "platform/input/pointer_trigger.h"
#include "platform/scene/display.h"
#include "platform/sdl/image_codec.h"
#include "platform/sdl/kept_frame.h"
#include "platform/sdl/renderer.h"
#include "platform/services/app_events.h"
#include "platform/services/sound.h"
#include "sdl_test_env.h"
#include "support/run_program.h"
#include "support/test_scene.h"

namespace {

using platform::PointerEventKind;
using platform::Vec2;
using platform::sdl::WindowBackend;

struct Seen {
    PointerEventKind kind;
    int pointer;
    Vec2 position;
};

// Records the keys down in each frame.
class KeyProbe : public platform::Component {
public:
    std::vector<bool> sDown;
    void Update(float) override {
        sDown.push_back(platform::Services::Get().keyboard->IsKeyDown(platform::Key::S));
    }
};

// Records the frame times the world is told of.
class DeltaProbe : public platform::Component {
public:
    std::vector<float> deltas;
    void Update(float dt) override { deltas.push_back(dt); }
};

// Moves its node by a pixel every frame: a picture that never rests.
class Mover : public platform::Component {
public:
    void Update(float) override {
        Node()->Rect().SetAnchoredPosition(Node()->Rect().AnchoredPosition() + Vec2{1.f, 0.f});
    }
};

// A sound system without output that notes whether it was told to pause.
class PauseNotingSound : public platform::ISoundSystem {
public:
    std::vector<platform::SoundClipPtr> LoadFolder(const std::string&) override { return {}; }
    platform::SoundClipPtr LoadClip(const std::string&, const std::string&) override { return nullptr; }
    std::unique_ptr<platform::SoundPlayer> CreatePlayer() override { return nullptr; }
    void SetPaused(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
};

class WindowBackendTest : public testing::Test {
protected:
    void SetUp() override {
        testing_support::RegisterAllForTests();
        WindowBackend::Options o;
        o.contentRoot = sdl_test::RenderFixture();
        o.dataRoot = m_data.Path();
        o.width = 400;
        o.height = 300;
        o.vsync = false;
        o.sound = &m_sound;
        m_backend = WindowBackend::Create(o);
        ASSERT_NE(m_backend, nullptr);
        // A 400x300 canvas at scale 1; the target covers the left half of the screen.
        auto loaded = platform::SceneLoader().LoadText(
            testing_support::FixtureText("platform/sdl/window_target.json"), "window.json");
        ASSERT_TRUE(loaded.ok());
        m_canvas = m_backend->GetWorld().AddRoot(std::move(loaded.roots.front()));
        auto* target = m_canvas->Find("Target");
        auto* trigger = target->AddComponent<platform::PointerTrigger>();
        for (PointerEventKind k :
             {PointerEventKind::PointerDown, PointerEventKind::PointerUp, PointerEventKind::PointerClick,
              PointerEventKind::BeginDrag, PointerEventKind::Drag, PointerEventKind::EndDrag})
            trigger->AddListener(k, this, [this, k](const platform::PointerInfo& info) {
                m_seen.push_back({k, info.pointerId, info.position});
            });
        m_keys = target->AddComponent<KeyProbe>();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        Push(e);
    }
    void Finger(Uint32 type, SDL_FingerID finger, float nx, float ny) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = nx;
        e.tfinger.y = ny;
        Push(e);
    }
    std::vector<PointerEventKind> Kinds(int pointer) const {
        std::vector<PointerEventKind> out;
        for (const Seen& s : m_seen)
            if (s.pointer == pointer) out.push_back(s.kind);
        return out;
    }

    sdl_test::TempDir m_data;
    PauseNotingSound m_sound;
    std::unique_ptr<WindowBackend> m_backend;
    platform::SceneNode* m_canvas = nullptr;
    KeyProbe* m_keys = nullptr;
    std::vector<Seen> m_seen;
};

TEST_F(WindowBackendTest, MouseClickReachesTheNodeAtTheFlippedPosition) {
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 40);
    Mouse(SDL_MOUSEBUTTONUP, 52, 40);
    ASSERT_TRUE(m_backend->PumpEvents());
    EXPECT_EQ(Kinds(WindowBackend::kMousePointerId),
              (std::vector<PointerEventKind>{PointerEventKind::PointerDown, PointerEventKind::PointerUp,
                                             PointerEventKind::PointerClick}));
    ASSERT_FALSE(m_seen.empty());
    // SDL's y runs down from the top; the platform's runs up from the bottom of the 300-pixel screen.
    EXPECT_EQ(m_seen.front().position, (Vec2{50.f, 260.f}));

    // The right half holds nothing: a press there reaches no node.
    m_seen.clear();
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 40);
    Mouse(SDL_MOUSEBUTTONUP, 300, 40);
    m_backend->PumpEvents();
    EXPECT_TRUE(m_seen.empty());
}

TEST_F(WindowBackendTest, MouseDragMovesThroughThePointerSystem) {
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 150);
    Mouse(SDL_MOUSEMOTION, 60, 150);
    Mouse(SDL_MOUSEMOTION, 90, 140);
    Mouse(SDL_MOUSEBUTTONUP, 90, 140);
    m_backend->PumpEvents();
    // Released over the node it went down on: the click comes too, before the end of the drag.
    EXPECT_EQ(Kinds(0), (std::vector<PointerEventKind>{
                            PointerEventKind::PointerDown, PointerEventKind::BeginDrag,
                            PointerEventKind::Drag, PointerEventKind::Drag, PointerEventKind::PointerUp,
                            PointerEventKind::PointerClick, PointerEventKind::EndDrag}));
    EXPECT_EQ(m_seen.back().position, (Vec2{90.f, 160.f}));
}

TEST_F(WindowBackendTest, EachFingerIsItsOwnPointer) {
    Finger(SDL_FINGERDOWN, 1001, 0.1f, 0.5f);
    Finger(SDL_FINGERDOWN, 2002, 0.3f, 0.25f);
    m_backend->PumpEvents();
    EXPECT_EQ(m_backend->Pointers().PointersDown(), (std::vector<int>{1, 2}));
    // Finger fractions of the window become pixels with y up: (0.3, 0.25) is (120, 225).
    EXPECT_NEAR(m_seen.back().position.x, 120.f, 1e-3f);
    EXPECT_NEAR(m_seen.back().position.y, 225.f, 1e-3f);

    Finger(SDL_FINGERUP, 1001, 0.1f, 0.5f);
    m_backend->PumpEvents();
    EXPECT_EQ(Kinds(1),
              (std::vector<PointerEventKind>{PointerEventKind::PointerDown, PointerEventKind::PointerUp,
                                             PointerEventKind::PointerClick}));
    EXPECT_EQ(m_backend->Pointers().PointersDown(), (std::vector<int>{2}));
    // A new finger takes the smallest free id again.
    Finger(SDL_FINGERDOWN, 3003, 0.2f, 0.5f);
    m_backend->PumpEvents();
    EXPECT_EQ(m_backend->Pointers().PointersDown(), (std::vector<int>{1, 2}));
}

TEST_F(WindowBackendTest, LosingFocusCancelsEveryPointerWithoutAClick) {
    Finger(SDL_FINGERDOWN, 5, 0.1f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 40);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    // Releases after the loss belong to no pointer any more.
    Finger(SDL_FINGERUP, 5, 0.1f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 50, 40);
    m_backend->PumpEvents();
    for (int id : {0, 1})
        EXPECT_EQ(Kinds(id),
                  (std::vector<PointerEventKind>{PointerEventKind::PointerDown, PointerEventKind::PointerUp}))
            << "pointer " << id;
    EXPECT_TRUE(m_backend->Pointers().PointersDown().empty());
}

TEST_F(WindowBackendTest, KeyIsDownForTheNextFrameOnly) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_s;
    Push(key);
    key.key.repeat = 1;  // held-key repeats are not new presses
    m_backend->PumpEvents();
    m_backend->RunFrame(1.f / 60.f);
    Push(key);
    m_backend->PumpEvents();
    m_backend->RunFrame(1.f / 60.f);
    EXPECT_EQ(m_keys->sDown, (std::vector<bool>{true, false}));
}

TEST_F(WindowBackendTest, ResizingTheWindowRescalesTheCanvas) {
    SDL_SetWindowSize(m_backend->Window(), 800, 600);
    m_backend->PumpEvents();
    EXPECT_EQ(m_backend->GetWorld().ScreenWidth(), 800);
    EXPECT_EQ(m_backend->GetWorld().ScreenHeight(), 600);
    m_backend->RunFrame(1.f / 60.f);
    EXPECT_FLOAT_EQ(m_canvas->Rect().LocalScale().x, 2.f);
    // The click lands on the target through the new size: (50, 40) in the window is (50, 560) on screen.
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 40);
    m_backend->PumpEvents();
    ASSERT_FALSE(m_seen.empty());
    EXPECT_EQ(m_seen.back().position, (Vec2{50.f, 560.f}));
}

TEST_F(WindowBackendTest, QuitEndsTheRunAndFramesAreLimited) {
    EXPECT_EQ(m_backend->Run(3), 3);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_EQ(m_backend->Run(100), 0);
}

TEST_F(WindowBackendTest, WindowAndSystemEventsAreReportedAndTheEndStopsTheRun) {
    std::vector<platform::AppEvent> heard;
    m_backend->SetAppEventListener([&heard](platform::AppEvent e) { heard.push_back(e); });
    for (Uint8 kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        Push(e);
    }
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Push(background);
    EXPECT_TRUE(m_backend->PumpEvents());
    SDL_Event terminating{};
    terminating.type = SDL_APP_TERMINATING;
    Push(terminating);
    EXPECT_FALSE(m_backend->PumpEvents()) << "the system ends the app after this event";
    using platform::AppEvent;
    EXPECT_EQ(heard, (std::vector<AppEvent>{AppEvent::FocusLost, AppEvent::Hidden, AppEvent::Minimized,
                                            AppEvent::EnteringBackground, AppEvent::Terminating}));
}

TEST_F(WindowBackendTest, AQuitSignalEndsTheRun) {
    platform::RequestQuit();
    EXPECT_EQ(m_backend->Run(100), 0);
    platform::ClearQuitRequest();
    EXPECT_EQ(m_backend->Run(2), 2);
}

TEST_F(WindowBackendTest, ScreenshotOfTheLastFrame) {
    const std::string shot = m_data.Path() + "/shot.png";
    EXPECT_EQ(m_backend->Run(2, shot), 2);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// Nothing moves: the picture is drawn once, and after half a second the world runs only every tenth of a
// second, told of the time that really passed. Something that moves is drawn on every frame.
TEST_F(WindowBackendTest, AStillPictureIsDrawnOnceAndTheLoopRests) {
    auto* probe = m_canvas->AddComponent<DeltaProbe>();
    const uint64_t drawnBefore = m_backend->GetRenderer().FramesDrawn();
    EXPECT_EQ(m_backend->Run(40), 40);
    EXPECT_EQ(m_backend->GetRenderer().FramesDrawn(), drawnBefore + 1);
    ASSERT_EQ(probe->deltas.size(), 40u);
    // The first 30 frames or so run at 60 Hz (a frame's sleep is whole milliseconds, so up to 33 fit in
    // the half second); the last ones are rest ticks.
    EXPECT_LT(probe->deltas[5], 0.05f);
    for (size_t i = 36; i < probe->deltas.size(); ++i) EXPECT_GT(probe->deltas[i], 0.08f) << i;

    m_canvas->Find("Target")->AddComponent<Mover>();
    EXPECT_EQ(m_backend->Run(5), 5);
    EXPECT_EQ(m_backend->GetRenderer().FramesDrawn(), drawnBefore + 6);
}

// A hidden window draws nothing and holds its sounds; shown again, it draws at once and lets them go on.
TEST_F(WindowBackendTest, AHiddenWindowDrawsNothingAndPausesItsSounds) {
    EXPECT_EQ(m_backend->Run(1), 1);
    const uint64_t drawn = m_backend->GetRenderer().FramesDrawn();
    m_canvas->Find("Target")->AddComponent<Mover>();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_HIDDEN;
    Push(e);
    EXPECT_EQ(m_backend->Run(3), 3);
    EXPECT_TRUE(m_backend->IsHidden());
    EXPECT_EQ(m_backend->GetRenderer().FramesDrawn(), drawn);
    EXPECT_EQ(m_sound.pauses, (std::vector<bool>{true}));
    e.window.event = SDL_WINDOWEVENT_SHOWN;
    Push(e);
    EXPECT_EQ(m_backend->Run(1), 1);
    EXPECT_FALSE(m_backend->IsHidden());
    EXPECT_EQ(m_backend->GetRenderer().FramesDrawn(), drawn + 1);
    EXPECT_EQ(m_sound.pauses, (std::vector<bool>{true, false}));
}

// SDL's software renderer (the dummy driver's) would sample a stretched copy anew along a region's edge: its
// window draws every frame whole, straight to the window, and the screenshot is that whole frame.
TEST_F(WindowBackendTest, ASoftwareWindowDrawsWholeFramesAndIsScreenshotWhole) {
    platform::SceneNode* dot = m_canvas->CreateChild("Dot");
    dot->Rect().SetSizeDelta({12.f, 12.f});
    dot->AddComponent<platform::ImageView>()->sprite = "ball";
    dot->AddComponent<Mover>();
    const std::string shot = m_data.Path() + "/shot.png";
    EXPECT_EQ(m_backend->Run(6, shot), 6);
    EXPECT_FALSE(m_backend->GetKeptFrame().Keeps());
    EXPECT_EQ(m_backend->GetKeptFrame().LastStats().kind, platform::RedrawPlan::Kind::Everything);

    platform::sdl::OffscreenRenderer full(400, 300, sdl_test::RenderFixture());
    full.Draw(m_backend->GetWorld());
    std::string error;
    SDL_Surface* taken = platform::sdl::DecodeImage(testing_support::ReadWholeFile(shot), 4096, error);
    ASSERT_NE(taken, nullptr) << error;
    ASSERT_EQ(taken->w, 400);
    ASSERT_EQ(taken->h, 300);
    int worst = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            for (int c = 0; c < 3; ++c)
                worst = std::max(
                    worst, std::abs(static_cast<const Uint8*>(taken->pixels)[y * taken->pitch + x * 4 + c] -
                                    static_cast<const Uint8*>(
                                        full.Surface()->pixels)[y * full.Surface()->pitch + x * 4 + c]));
    SDL_FreeSurface(taken);
    // A plain copy blends into the window's pixel format and the offscreen one with their own rounding.
    EXPECT_LE(worst, 1);
}

TEST(WindowBackendDelta, FrameTimeIsClamped) {
    const std::pair<double, float> cases[] = {
        {0.016, 0.016f}, {0.0, 0.f}, {-1.0, 0.f}, {5.0, 0.1f}, {0.1, 0.1f}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(WindowBackend::ClampDelta(in), out) << in;
}

TEST(WindowBackendServices, InstalledWhileItLivesAndRestoredAfter) {
    sdl_test::TempDir data;
    const platform::Services before = platform::Services::Get();
    {
        WindowBackend::Options o;
        o.contentRoot = sdl_test::RenderFixture();
        o.dataRoot = data.Path();
        auto backend = WindowBackend::Create(o);
        ASSERT_NE(backend, nullptr);
        const platform::Services& s = platform::Services::Get();
        EXPECT_EQ(s.keyboard, &backend->Host());
        EXPECT_NE(s.linkOpener, nullptr);
        EXPECT_NE(s.textShaper, nullptr);
        EXPECT_EQ(s.dataFolder->Root(), data.Path());
        platform::Vec2 size;
        EXPECT_TRUE(s.sprites->NativeSize("ball", size));
        EXPECT_EQ(size, (platform::Vec2{128.f, 128.f}));
    }
    EXPECT_EQ(platform::Services::Get().keyboard, before.keyboard);
    EXPECT_EQ(platform::Services::Get().textShaper, before.textShaper);
}

}  // namespace
