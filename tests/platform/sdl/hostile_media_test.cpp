// Hostile sprites, sounds and screenshots: each file made here is refused with one error line naming it
// (and the game goes on with what was there), nothing waits on a FIFO, the sprite budget evicts the
// sprites drawn least recently, a quad far larger than the screen draws without allocating for its size,
// and the screenshot never writes through a planted link.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "platform/content/content_folder.h"
#include "platform/headless/headless_sound.h"
#include "platform/scene/display.h"
#include "platform/sdl/image_codec.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sound_header.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/services/log.h"
#include "sdl_test_env.h"
#include "support/run_program.h"
#include "support/test_scene.h"

#if defined(PLAYSET_SANITIZED)
#define PLAYSET_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLAYSET_ASAN 1
#endif
#endif

namespace {

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;
using platform::Rgba;
using platform::sdl::OffscreenRenderer;

// Turns a hang into a failure: the process dies of SIGALRM when the guard is still up after `seconds`.
struct HangGuard {
    explicit HangGuard(unsigned seconds) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
};

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void PutBe32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

void PutLe32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string SolidPng(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
    const std::vector<uint8_t> png = platform::sdl::EncodePng(px.data(), w, h, w * 4);
    return std::string(png.begin(), png.end());
}

std::string Be16(int v) {
    return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
}

// SOI and a baseline frame header of the given size with one component.
std::string JpegStart(int w, int h) {
    return std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08", 7) + Be16(h) + Be16(w) +
           std::string("\x01\x01\x11\x00", 4);
}

std::string JpegScan() {
    return std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10) + "\x12";
}

// The PNG with its first IDAT chunk claiming `length` bytes.
std::string WithIdatLength(std::string png, uint32_t length) {
    PutBe32(png, png.find("IDAT") - 4, length);
    return png;
}

// A 16-bit mono PCM WAV of `dataBytes` of silence at `rate`.
std::string Wav(uint32_t rate, uint32_t dataBytes) {
    std::string b = "RIFF" + std::string(4, '\0') + "WAVEfmt " + std::string(20, '\0') + "data" +
                    std::string(4, '\0') + std::string(dataBytes, '\0');
    PutLe32(b, 4, static_cast<uint32_t>(b.size() - 8));
    PutLe32(b, 16, 16);
    b[20] = 1, b[22] = 1;  // PCM, mono
    PutLe32(b, 24, rate);
    PutLe32(b, 28, rate * 2);
    b[32] = 2, b[34] = 16;
    PutLe32(b, 40, dataBytes);
    return b;
}

bool HaveSox() {
    return std::system("sox --version > /dev/null 2>&1") == 0;
}

// An OGG Vorbis file of silence made by sox; empty when that fails.
std::string SoxOgg(const std::string& path, int seconds, int rate = 44100) {
    const std::string cmd = "sox -q -n -r " + std::to_string(rate) + " -c 2 '" + path + "' trim 0 " +
                            std::to_string(seconds) + " 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
    return testing_support::ReadWholeFile(path);
}

TEST(HostileSprites, EachIsRefusedWithOneLineAndTheRestStillLoads) {
    HangGuard guard(60);
    sdl_test::TempDir dir;
    const std::string sprites = dir.Path() + "/sprites/";
    fs::create_directories(sprites);
    const std::string small = SolidPng(16, 16, 10, 200, 30);
    std::string bigIdat = SolidPng(1, 1, 0, 0, 0);
    // A second IDAT chunk of 200 KB for a one-pixel image.
    bigIdat.insert(bigIdat.find("IEND") - 4,
                   std::string("\x00\x03\x0D\x40IDAT", 8) + std::string(200000, 'z') + std::string(4, '\0'));
    std::string hugePng = small;
    PutBe32(hugePng, 16, 100000);
    PutBe32(hugePng, 20, 100000);
    std::string scans = JpegStart(8, 8);
    for (int i = 0; i < 65; ++i) scans += JpegScan();

    struct Case {
        const char* file;
        std::string bytes;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"lying_idat.png", WithIdatLength(small, 1500000000u), "runs past the end of the file"},
        {"huge_sides.png", hugePng, "image of 100000x100000 is larger than 4096 per side"},
        {"cut.png", small.substr(0, small.size() / 2), "cannot decode: "},
        {"too_much_data.png", bigIdat, "PNG image data of more than"},
        {"huge_sof.jpg", JpegStart(60000, 60000) + JpegScan() + "\xFF\xD9", "is larger than 4096 per side"},
        {"lying_segment.jpg", JpegStart(8, 8) + std::string("\xFF\xDB\x7F\xF0", 4) + "q",
         "JPEG segment of 32752 bytes runs past the end of the file"},
        {"many_scans.jpg", scans, "JPEG of more than 64 scans"},
        {"cut_short.jpg", JpegStart(8, 8) + JpegScan(), "cannot decode: truncated JPEG"},
        {"text.png", "just some words", "not a PNG or JPEG image"},
    };
    for (const Case& c : cases) WriteAll(sprites + c.file, c.bytes);
    WriteAll(sprites + "good.png", small);
    ASSERT_EQ(::mkfifo((sprites + "pipe.png").c_str(), 0600), 0);
    fs::create_symlink("pipe.png", sprites + "to_pipe.png");
    fs::create_directories(sprites + "folder.png");
    // Sparse: over the file cap without taking the disk.
    WriteAll(sprites + "sparse.png", "");
    ASSERT_EQ(::truncate((sprites + "sparse.png").c_str(), 17 << 20), 0);

    std::vector<std::pair<std::string, std::string>> expected;
    for (const Case& c : cases) expected.push_back({c.file, c.error});
    expected.push_back({"pipe.png", "is not a regular file"});
    expected.push_back({"to_pipe.png", "is not a regular file"});
    expected.push_back({"folder.png", "is a directory"});
    expected.push_back({"sparse.png", "over the cap of 16 MiB"});

    OffscreenRenderer offscreen(8, 8, dir.Path());
    ASSERT_TRUE(offscreen.Ok());
    auto& cache = offscreen.Get().Sprites();
    for (const auto& [file, error] : expected) {
        LogCapture log;
        const std::string name = fs::path(file).stem().string();
        platform::Vec2 size;
        EXPECT_FALSE(cache.NativeSize(name, size)) << file;
        EXPECT_EQ(cache.Get(name), nullptr) << file;
        const auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << file;
        EXPECT_NE(errors[0].find("sprites/" + file + ": "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(error), std::string::npos) << errors[0];
    }
    platform::Vec2 size;
    ASSERT_TRUE(cache.NativeSize("good", size));
    EXPECT_EQ(size, (platform::Vec2{16.f, 16.f}));
}

TEST(HostileSprites, OutsideImagesAreCappedAt2048) {
    const std::string png = SolidPng(4, 4, 1, 2, 3);
    std::string wide = png;
    PutBe32(wide, 16, 2049);
    std::string error;
    EXPECT_FALSE(platform::sdl::CheckImage(wide, platform::sdl::kMaxOutsideImageSide, error));
    EXPECT_NE(error.find("larger than 2048"), std::string::npos) << error;
    EXPECT_TRUE(platform::sdl::CheckImage(png, platform::sdl::kMaxOutsideImageSide, error)) << error;
    // Every shipped sprite passes the checks.
    for (const auto& e : fs::directory_iterator(sdl_test::RenderFixture("sprites")))
        EXPECT_TRUE(platform::sdl::CheckImage(testing_support::ReadWholeFile(e.path().string()), 4096, error))
            << e.path() << error;
}

TEST(SpriteBudget, LeastRecentlyDrawnSpritesAreEvictedAndLoadAgain) {
    sdl_test::TempDir dir;
    fs::create_directories(dir.Path() + "/sprites");
    for (const char* name : {"a", "b", "c"})
        WriteAll(dir.Path() + "/sprites/" + name + ".png", SolidPng(32, 32, 200, 0, 0));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    {
        // Room for two 32x32 sprites (4 KiB each), not three.
        platform::sdl::SpriteCache cache(sdl, dir.Path(), 10000);
        ASSERT_NE(cache.Get("a"), nullptr);
        ASSERT_NE(cache.Get("b"), nullptr);
        ASSERT_NE(cache.Get("a"), nullptr);
        ASSERT_NE(cache.Get("c"), nullptr);
        EXPECT_TRUE(cache.IsHeld("a"));
        EXPECT_FALSE(cache.IsHeld("b")) << "b was drawn least recently";
        EXPECT_TRUE(cache.IsHeld("c"));
        EXPECT_EQ(cache.HeldBytes(), 2u * 32 * 32 * 4);
        // An evicted sprite still answers its size without loading, and loads again when drawn.
        platform::Vec2 size;
        ASSERT_TRUE(cache.NativeSize("b", size));
        EXPECT_EQ(size, (platform::Vec2{32.f, 32.f}));
        EXPECT_FALSE(cache.IsHeld("b"));
        const auto* b = cache.Get("b");
        ASSERT_NE(b, nullptr);
        EXPECT_NE(b->texture, nullptr);
        EXPECT_FALSE(cache.IsHeld("a"));
        EXPECT_EQ(cache.HeldCount(), 2u);
        EXPECT_LE(cache.HeldBytes(), cache.BudgetBytes());
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

// A 320x240 screen with one sprite image of 30000 x 30000 design units turned by 1 degree.
class HugeQuad : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_dir.Path() + "/sprites");
        WriteAll(m_dir.Path() + "/sprites/green.png", SolidPng(256, 256, 0, 255, 0));
        ASSERT_TRUE(m_scene
                        .LoadText(R"({"nodes": [{"name": "Canvas", "components": [
                {"type": "ScreenScaler", "referenceResolution": [320, 240]}], "children": [
                {"name": "Label", "rect": {"size": [100, 20]}, "components": [
                  {"type": "TextLabel", "text": "hi", "fontSize": 20}]},
                {"name": "Big", "rect": {"size": [30000, 30000], "rotation": 1}, "components": [
                  {"type": "ImageView", "sprite": "green"}]}]}]})")
                        .empty());
        m_scene.Step();
    }
    platform::headless::HeadlessBackend::Options Screen() {
        platform::headless::HeadlessBackend::Options o;
        o.screenWidth = 320;
        o.screenHeight = 240;
        return o;
    }
    // In a child process: draws with the address space capped at what the program takes plus 512 MiB (the
    // quad's full size would need gigabytes) and exits 0 when the screen came out green.
    [[noreturn]] void DrawUnderCeiling() {
        OffscreenRenderer offscreen(320, 240, m_dir.Path());
        offscreen.Get().SetClearColor({1.f, 0.f, 1.f, 1.f});
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t ceiling =
            static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{512} << 20);
        const rlimit limit{ceiling, ceiling};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
        offscreen.Draw(m_scene.World());
        const bool green = AllGreen(offscreen);
        // _Exit skips the fixture's own clean-up: the sprites folder and the scene's data folder go by hand.
        std::error_code ec;
        fs::remove_all(m_dir.Path(), ec);
        fs::remove_all(m_scene.Backend().Data().Root(), ec);
        std::_Exit(green ? 0 : 1);
    }
    bool AllGreen(const OffscreenRenderer& r) const {
        for (int x : {1, 160, 318})
            for (int y : {1, 120, 238}) {
                const Rgba p = r.PixelAt(x, y);
                if (p.r > 0.05f || p.g < 0.95f || p.b > 0.05f) return false;
            }
        return true;
    }

    sdl_test::TempDir m_dir;
    testing_support::TestScene m_scene{Screen()};
};

TEST_F(HugeQuad, DrawsTheVisiblePartUnderAnAddressSpaceCeiling) {
#ifdef PLAYSET_ASAN
    GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under an address-space ceiling";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(DrawUnderCeiling(), testing::ExitedWithCode(0), "");
#endif
}

TEST_F(HugeQuad, BrokenScalesDrawNothingAndHugeOnesAreClipped) {
    OffscreenRenderer offscreen(320, 240, m_dir.Path());
    offscreen.Get().SetClearColor({1.f, 0.f, 1.f, 1.f});
    platform::SceneNode* canvas = m_scene.Find("/Canvas");
    platform::SceneNode* big = m_scene.Find("/Canvas/Big");
    // A plain tint blown up to 1e6 times a huge quad still covers the screen exactly.
    big->GetComponent<platform::ImageView>()->sprite.clear();
    big->GetComponent<platform::ImageView>()->color = {0.f, 1.f, 0.f, 1.f};
    big->Rect().SetLocalScale({1e6f, 1e6f, 1.f});
    // The label beneath it, as large: its font is capped, not made a million times over.
    m_scene.Find("/Canvas/Label")->Rect().SetLocalScale({1e30f, 1e30f, 1.f});
    offscreen.Draw(m_scene.World());
    EXPECT_TRUE(AllGreen(offscreen));
    EXPECT_EQ(offscreen.Get().LastStats().texts, 1);
    big->Rect().SetLocalScale({1.f, 1.f, 1.f});

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float s : {0.f, -1.f, nan, inf}) {
        canvas->Rect().SetLocalScale({s, s, 1.f});
        offscreen.Draw(m_scene.World());
        const Rgba p = offscreen.PixelAt(160, 120);
        EXPECT_TRUE(p.r > 0.95f && p.g < 0.05f && p.b > 0.95f) << "root scale " << s;
    }
    canvas->Rect().SetLocalScale({1.f, 1.f, 1.f});
    big->Rect().SetLocalScale({nan, 1.f, 1.f});
    offscreen.Draw(m_scene.World());
    const Rgba p = offscreen.PixelAt(160, 120);
    EXPECT_TRUE(p.r > 0.95f && p.g < 0.05f && p.b > 0.95f) << "a child scaled by NaN";
}

TEST(ScreenScalerFactor, BrokenReferencesAndScreensGiveAUsableFactor) {
    platform::ScreenScaler s;
    s.referenceResolution = {0.f, 0.f};
    EXPECT_LE(s.ScaleFactor(8192, 8192), 1024.f);
    s.referenceResolution = {1920.f, 1080.f};
    s.match = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isfinite(s.ScaleFactor(1920, 1080)));
    s.match = 0.5f;
    const float empty = s.ScaleFactor(0, 0);
    EXPECT_TRUE(std::isfinite(empty) && empty > 0.f) << empty;
    s.referenceResolution = {std::numeric_limits<float>::infinity(), 1080.f};
    const float inf = s.ScaleFactor(1920, 1080);
    EXPECT_TRUE(std::isfinite(inf) && inf > 0.f) << inf;
}

TEST(HostileSounds, EachIsRefusedWithOneLineAndTheRestStillLoad) {
    HangGuard guard(120);
    sdl_test::TempDir dir;
    const std::string sfx = dir.Path() + "/sounds/sfx/";
    fs::create_directories(sfx);
    sdl_test::WriteSineWav(sfx + "good.wav", 0.2f);
    // Claims 4 GB of sound but holds 0.2 s: only what is there is kept.
    std::string claims = testing_support::ReadWholeFile(sfx + "good.wav");
    PutLe32(claims, 40, 0xFFFFFFF0u);
    WriteAll(sfx + "claims_more.wav", claims);
    std::string fmtLie = Wav(8000, 100);
    PutLe32(fmtLie, 16, 0x7FFFFFF0u);

    struct Case {
        std::string file;
        std::string bytes;
        std::string error;
    };
    std::vector<Case> cases = {
        // 1000 s at one sample a second, resampled to the device's rate.
        {"slow.wav", Wav(1, 2000), "over the cap of 380."},
        {"fmt_lie.wav", fmtLie, "WAV chunk \"fmt \" of 2147483632 bytes runs past the end of the file"},
        {"words.ogg", "ID3 not a sound", "not a WAV or OGG Vorbis file"},
        {"cut.ogg", std::string("OggS\0", 5), "broken OGG page at byte 0"},
    };
    for (const Case& c : cases) WriteAll(sfx + c.file, c.bytes);
    if (HaveSox()) {
        // Seven minutes of silence: a small file that decodes to some 74 MB at the device's rate.
        ASSERT_FALSE(SoxOgg(sfx + "long.ogg", 420, 8000).empty());
        cases.push_back({"long.ogg", "", "over the cap of 380."});
    }
    WriteAll(sfx + "sparse.wav", "");
    ASSERT_EQ(::truncate((sfx + "sparse.wav").c_str(), 9 << 20), 0);
    cases.push_back({"sparse.wav", "", "over the cap of 8 MiB"});
    ASSERT_EQ(::mkfifo((sfx + "pipe.wav").c_str(), 0600), 0);

    platform::sdl::SdlSoundSystem sound(dir.Path());
    ASSERT_TRUE(sound.Ok());
    LogCapture log;
    const auto clips = sound.LoadFolder("sfx");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->Name(), "claims_more");
    EXPECT_NEAR(clips[0]->Duration(), 0.2f, 0.01f);
    EXPECT_EQ(clips[1]->Name(), "good");
    // Kept, and said so.
    EXPECT_TRUE(
        log.HasContaining(LogLevel::Warning, "sfx/claims_more.wav: its WAV data claims 4294967280 bytes"))
        << ::testing::PrintToString(log.Texts(LogLevel::Warning));
    const auto errors = log.Texts(LogLevel::Error);
    EXPECT_EQ(errors.size(), cases.size());
    for (const Case& c : cases) {
        int lines = 0;
        for (const std::string& e : errors)
            if (e.find("sfx/" + c.file + ": ") != std::string::npos) {
                ++lines;
                EXPECT_NE(e.find(c.error), std::string::npos) << e;
            }
        EXPECT_EQ(lines, 1) << c.file;
    }
    // The FIFO is no clip at all, and asking for it does not wait on it.
    EXPECT_EQ(sound.LoadClip("sfx", "pipe"), nullptr);
    if (!HaveSox()) GTEST_SKIP() << "sox is not installed: the long OGG case was left out";
}

TEST(HostileSounds, TheHeadlessReaderKeepsTheSameCaps) {
    HangGuard guard(60);
    sdl_test::TempDir dir;
    const std::string sfx = dir.Path() + "/sounds/sfx/";
    fs::create_directories(sfx);
    sdl_test::WriteSineWav(sfx + "good.wav", 0.2f);
    WriteAll(sfx + "slow.wav", Wav(1, 2000));
    WriteAll(sfx + "sparse.wav", "");
    ASSERT_EQ(::truncate((sfx + "sparse.wav").c_str(), 9 << 20), 0);
    platform::headless::HeadlessSoundSystem sound(dir.Path());
    LogCapture log;
    const auto clips = sound.LoadFolder("sfx");
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]->Name(), "good");
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "sfx/slow.wav: a clip of 1000"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "sfx/sparse.wav: file of 9437184 bytes is over the cap"));
}

TEST(SoundHeader, ShippedSoundsPassAndTheBoundHoldsTheirLength) {
    std::string error;
    for (const auto& e : fs::directory_iterator(platform::ContentFolder::Locate("") + "/sounds/sfx")) {
        const auto h =
            platform::sdl::CheckSoundHeader(testing_support::ReadWholeFile(e.path().string()), 380.0, error);
        ASSERT_TRUE(h) << e.path() << ": " << error;
        EXPECT_FALSE(h->dataClaimsMore) << e.path();
    }
    {
        // And every one of them loads on the mixer.
        platform::sdl::SdlSoundSystem sound(platform::ContentFolder::Locate(""));
        ASSERT_TRUE(sound.Ok());
        LogCapture log;
        const auto clips = sound.LoadFolder("sfx");
        EXPECT_EQ(clips.size(),
                  static_cast<size_t>(std::distance(
                      fs::directory_iterator(platform::ContentFolder::Locate("") + "/sounds/sfx"),
                      fs::directory_iterator())));
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    }
    if (!HaveSox()) GTEST_SKIP() << "sox is not installed: no OGG to check";
    sdl_test::TempDir dir;
    const std::string ogg = SoxOgg(dir.Path() + "/two.ogg", 2);
    ASSERT_FALSE(ogg.empty());
    const auto h = platform::sdl::CheckSoundHeader(ogg, 380.0, error);
    ASSERT_TRUE(h) << error;
    EXPECT_EQ(h->format, platform::sdl::SoundFormat::OggVorbis);
    // Never less than the sound really lasts, and not far over it.
    EXPECT_GE(h->maxSeconds, 2.0);
    EXPECT_LE(h->maxSeconds, 2.5);
    // A page whose checksum is wrong is refused: the decoder would skip it and read on from elsewhere.
    std::string broken = ogg;
    broken[broken.size() - 1] ^= 0x55;
    EXPECT_FALSE(platform::sdl::CheckSoundHeader(broken, 380.0, error));
    EXPECT_NE(error.find("wrong checksum"), std::string::npos) << error;
}

TEST(Screenshot, APlantedLinkIsRefusedAndItsTargetLeftAlone) {
    sdl_test::TempDir dir;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(shot, nullptr);
    SDL_FillRect(shot, nullptr, 0xFF00FF00u);
    const std::string victim = dir.Path() + "/victim.txt";
    WriteAll(victim, "precious");
    const std::string path = dir.Path() + "/shot.png";
    fs::create_symlink(victim, path);
    {
        LogCapture log;
        EXPECT_FALSE(platform::sdl::WritePng(shot, path));
        EXPECT_TRUE(
            log.HasContaining(LogLevel::Error, "shot.png is a symbolic link; not writing through it"));
        EXPECT_EQ(testing_support::ReadWholeFile(victim), "precious");
        EXPECT_TRUE(fs::is_symlink(path));
    }
    // A link planted where the temporary file would go is passed over, not written through.
    fs::remove(path);
    const std::string temp = dir.Path() + "/.shot.png." + std::to_string(::getpid()) + "-0.tmp";
    fs::create_symlink(victim, temp);
    WriteAll(path, "an older screenshot");
    ASSERT_TRUE(platform::sdl::WritePng(shot, path));
    EXPECT_EQ(testing_support::ReadWholeFile(victim), "precious");
    std::string error;
    SDL_Surface* back = platform::sdl::DecodeImage(testing_support::ReadWholeFile(path), 16, error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->w, 4);
    SDL_FreeSurface(back);
    // Nothing else is left behind in the folder: the victim, the planted link and the screenshot.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 3);
    SDL_FreeSurface(shot);
}

// Inside a folder the game owns, every folder on the way is made when missing and none is followed when
// it is a link, at any depth: the file stays inside.
TEST(Screenshot, InsideAFolderNoLinkOnTheWayIsFollowed) {
    sdl_test::TempDir dir;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(shot, nullptr);
    const std::string root = dir.Path() + "/data";
    EXPECT_TRUE(platform::sdl::WritePngInside(shot, root, "a/b/shot.png"));
    EXPECT_TRUE(fs::is_regular_file(root + "/a/b/shot.png"));
    fs::create_directories(dir.Path() + "/outside");
    fs::create_symlink(dir.Path() + "/outside", root + "/a/linked");
    for (const char* relative : {"a/linked/shot.png", "a/linked/deeper/shot.png", "../outside/shot.png"}) {
        LogCapture log;
        EXPECT_FALSE(platform::sdl::WritePngInside(shot, root, relative)) << relative;
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << relative;
    }
    EXPECT_TRUE(fs::is_empty(dir.Path() + "/outside"));
    SDL_FreeSurface(shot);
}

}  // namespace
