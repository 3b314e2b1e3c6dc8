// The game's music as both sound backends read it: every piece under content/sounds/sfx is an OGG Vorbis
// file that SDL_mixer decodes and the headless backend times from its headers alone, and the two agree on
// how long it plays, so a headless test runs the music for as long as a player hears it.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/content_folder.h"
#include "platform/headless/headless_sound.h"
#include "platform/sdl/sdl_sound.h"
#include "sdl_test_env.h"

namespace {

TEST(MusicClips, BothBackendsDecodeEveryPieceAndAgreeOnItsLength) {
    const std::string content = platform::ContentFolder::Locate("");
    platform::sdl::SdlSoundSystem sdl(content);
    ASSERT_TRUE(sdl.Ok());
    platform::headless::HeadlessSoundSystem headless(content);
    for (const char* name : {"background", "music_room", "music_dressup", "music_art"}) {
        SCOPED_TRACE(name);
        const platform::SoundClipPtr decoded = sdl.LoadClip("sfx", name);
        const platform::SoundClipPtr timed = headless.LoadClip("sfx", name);
        ASSERT_NE(decoded, nullptr);
        ASSERT_NE(timed, nullptr);
        EXPECT_GE(decoded->Duration(), 60.f);
        // Within a frame and a half: the decoder and the last page's granule count the same samples.
        EXPECT_NEAR(decoded->Duration(), timed->Duration(), 0.025f);
    }
}

}  // namespace
