// The game's music as both sound backends read it: every piece under content/sounds/sfx is a long OGG Vorbis
// file that the window's sound streams, never decoding it whole, and that the headless backend times from its
// headers alone; streamed to its end, each piece lasts what both say, so a headless test runs the music for
// as long as a player hears it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/content_folder.h"
#include "platform/headless/headless_sound.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sound_stream.h"
#include "sdl_test_env.h"
#include "support/run_program.h"

namespace {

TEST(MusicClips, EveryPieceStreamsToTheEndBothBackendsGiveIt) {
    const std::string content = platform::ContentFolder::Locate("");
    platform::sdl::SdlSoundSystem sdl(content);
    ASSERT_TRUE(sdl.Ok());
    platform::headless::HeadlessSoundSystem headless(content);
    // Mono 16-bit at 44.1 kHz: two bytes a frame.
    const platform::sdl::SoundStream::Output output{44100, AUDIO_S16SYS, 1};
    for (const char* name : {"background", "music_room", "music_dressup", "music_art"}) {
        SCOPED_TRACE(name);
        const platform::SoundClipPtr known = sdl.LoadClip("sfx", name);
        const platform::SoundClipPtr timed = headless.LoadClip("sfx", name);
        ASSERT_NE(known, nullptr);
        ASSERT_NE(timed, nullptr);
        EXPECT_TRUE(known->Streams());
        EXPECT_TRUE(timed->Streams());
        EXPECT_GE(known->Duration(), 60.f);
        EXPECT_NEAR(known->Duration(), timed->Duration(), 0.001f);

        std::string error;
        auto stream = platform::sdl::SoundStream::Open(
            testing_support::ReadWholeFile(content + "/sounds/sfx/" + name + ".ogg"), false, output, error);
        ASSERT_NE(stream, nullptr) << error;
        std::vector<uint8_t> block(8192);
        size_t bytes = 0;
        for (int i = 0; i < 100000 && !stream->Finished(); ++i) {
            stream->Fill(block.data(), static_cast<int>(block.size()));
            bytes += block.size();
        }
        ASSERT_TRUE(stream->Finished());
        // Within the last block and a frame and a half: the decoder and the last granule count alike.
        EXPECT_NEAR(static_cast<float>(bytes) / (2 * 44100), timed->Duration(),
                    0.025f + 8192.f / (2 * 44100));
        EXPECT_FALSE(platform::sdl::SdlSoundSystem::IsDecoded(*known));
    }
}

}  // namespace
