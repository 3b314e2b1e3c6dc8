// Pointer scripts: the reader refuses every kind of bad file with a message naming the file and the fault,
// and the player presses, moves and releases through the host's pointer event system on the frame each
// event names, scaled to the screen it plays on.
#include "platform/input/pointer_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/log.h"
#include "pointer_recorder.h"
#include "support/run_program.h"
#include "support/test_scene.h"

namespace {

using platform::PointerAction;
using platform::PointerScriptEvent;
using platform::ReadPointerScriptFile;
using testing_support::Fixture;

std::string Script(const std::string& name) {
    return Fixture("scripts/" + name);
}

TEST(PointerScriptReader, RefusesABadFileNamingTheFileAndTheFault) {
    struct Case {
        const char* file;
        const char* fault;
    };
    const Case cases[] = {
        {"syntax.json", "not valid JSON (parse error at line 3"},
        {"not_object.json", "a pointer script is an object with \"screen\" and \"strokes\""},
        {"no_screen.json", "missing \"screen\": give the reference screen size"},
        {"zero_screen.json", "the screen width must be a whole number from 1 to 16384"},
        {"unknown_field.json", "unknown field \"stroke\""},
        {"no_points.json", "stroke 1: missing \"points\""},
        {"pointer_range.json", "stroke 1: \"pointer\" must be a whole number from 0 to 99"},
        {"no_time.json", "stroke 1, point 2: missing \"time\""},
        {"bad_position.json", "stroke 1, point 2: y must be a number"},
        {"backwards.json", "stroke 1, point 3: time 0.2 goes backwards: the point before is at 0.8"},
        {"unknown_action.json",
         "stroke 1, point 2: unknown pointer action \"tap\": use press, move or release"},
        {"no_press.json", "stroke 1, point 1: a move cannot stand here"},
        {"steps_on_release.json", "stroke 1, point 2: \"steps\" is for moves only"},
        {"same_pointer_twice.json", "stroke 2: pointer 1 is still down in stroke 1 (0 to 1)"},
        {"too_many.json", "more than 10000 pointer events"},
        // Numbers past a double, or past the float a position becomes, say where they stand.
        {"overflow_time.json", "stroke 1, point 2: \"time\" is a number out of range"},
        {"overflow_pointer.json", "stroke 1: \"pointer\" must be a whole number from 0 to 99"},
        {"overflow_screen.json", "the screen width must be a whole number from 1 to 16384"},
        {"overflow_position.json", "stroke 1, point 2: x is a number out of range"},
        {"past_float.json", "stroke 1, point 1: y is a number out of range"},
        {"nested.json", "JSON nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        const platform::PointerScriptRead read = ReadPointerScriptFile(Script(c.file));
        EXPECT_FALSE(read.ok()) << c.file;
        EXPECT_EQ(read.error.rfind(Script(c.file) + ": ", 0), 0u) << read.error;
        EXPECT_NE(read.error.find(c.fault), std::string::npos) << c.file << ": " << read.error;
        EXPECT_TRUE(read.script.events.empty()) << c.file;
    }
    const platform::PointerScriptRead missing = ReadPointerScriptFile(Script("nowhere.json"));
    EXPECT_EQ(missing.error, Script("nowhere.json") + ": cannot read the file");
}

// Only a regular file within the cap is read: a FIFO never blocks the reader, a link to a device is not
// read from, and a file far over the cap is refused by its size.
TEST(PointerScriptReader, ReadsOnlyARegularFileWithinItsCap) {
    const std::filesystem::path folder = testing_support::MakeTempFolder("playset-script");
    ASSERT_FALSE(folder.empty());
    const std::string fifo = (folder / "fifo.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path zero = folder / "zero.json";
    std::filesystem::create_symlink("/dev/zero", zero);
    const std::string huge = (folder / "huge.json").string();
    std::ofstream(huge).put(' ');
    ASSERT_EQ(::truncate(huge.c_str(), off_t{1} << 30), 0);
    EXPECT_EQ(ReadPointerScriptFile(fifo).error, fifo + ": not a regular file");
    EXPECT_EQ(ReadPointerScriptFile(zero.string()).error, zero.string() + ": not a regular file");
    EXPECT_EQ(ReadPointerScriptFile(huge).error, huge + ": larger than 8 MiB, the limit for this file");
    std::filesystem::remove_all(folder);
}

TEST(PointerScriptReader, GoodFileSpellsOutStepsAndInterleavesPointersByTime) {
    const platform::PointerScriptRead read = ReadPointerScriptFile(Script("good.json"));
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.script.screenWidth, 1280);
    EXPECT_EQ(read.script.screenHeight, 720);
    struct Seen {
        double time;
        int pointer;
        PointerAction action;
        float x;
    };
    // The move of four steps goes in equal parts of time and way; at 0.2 s the second finger's tap comes
    // after the first finger's step, as the file lists the first finger first.
    const Seen expected[] = {
        {0.1, 2, PointerAction::Press, 100.f}, {0.2, 2, PointerAction::Move, 200.f},
        {0.2, 1, PointerAction::Press, 640.f}, {0.2, 1, PointerAction::Release, 640.f},
        {0.3, 2, PointerAction::Move, 300.f},  {0.4, 2, PointerAction::Move, 400.f},
        {0.5, 2, PointerAction::Move, 500.f},  {0.6, 2, PointerAction::Release, 500.f},
    };
    ASSERT_EQ(read.script.events.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const PointerScriptEvent& e = read.script.events[i];
        SCOPED_TRACE(i);
        EXPECT_NEAR(e.time, expected[i].time, 1e-9);
        EXPECT_EQ(e.pointer, expected[i].pointer);
        EXPECT_EQ(e.action, expected[i].action);
        EXPECT_FLOAT_EQ(e.position.x, expected[i].x);
    }
}

class PointerScriptPlayerTest : public testing::Test {
protected:
    // Half the reference screen: every position of the script lands at half its value.
    PointerScriptPlayerTest() : scene(Screen(640, 360)) {
        scene.LoadText(testing_support::FixtureText("platform/input/script_pad.json"));
        recorder.Listen(scene.Find("/Canvas/Pad"), input_test::kAllKinds);
    }
    static platform::headless::HeadlessBackend::Options Screen(int w, int h) {
        platform::headless::HeadlessBackend::Options o;
        o.screenWidth = w;
        o.screenHeight = h;
        return o;
    }
    std::vector<std::string> Seen() const {
        std::vector<std::string> out;
        for (const auto& e : recorder.events)
            out.push_back(std::to_string(e.info.pointerId) + " " + input_test::ShortName(e.kind));
        return out;
    }
    platform::PlatformHost& Host() { return scene.Backend().Host(); }

    testing_support::TestScene scene;
    input_test::PointerRecorder recorder;
};

TEST_F(PointerScriptPlayerTest, EventsPlayOnTheFrameTheyNameCountedFromTheStartScaledToTheScreen) {
    // Started half a second into the run: the script's times count from then.
    scene.Step(30);
    std::string error;
    ASSERT_TRUE(Host().PlayScriptFile(Script("good.json"), error)) << error;
    EXPECT_TRUE(error.empty());
    // The press at 0.1 s comes before the seventh frame, which starts 6/60 s after playing began.
    scene.Step(6);
    EXPECT_FALSE(scene.Backend().Pointers().IsDown(2));
    scene.Step(1);
    EXPECT_TRUE(scene.Backend().Pointers().IsDown(2));
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].info.position, (platform::Vec2{50.f, 100.f}));

    scene.Step(60);
    EXPECT_FALSE(Host().ScriptPlaying());
    EXPECT_EQ(Seen(), (std::vector<std::string>{"2 down", "2 begin", "2 drag", "1 down", "1 up", "1 click",
                                                "2 drag", "2 drag", "2 drag", "2 up", "2 click", "2 end"}));
    // The drag covered the script's 400 pixels at half scale.
    EXPECT_EQ(recorder.DragTravel(), (platform::Vec2{200.f, 0.f}));
    EXPECT_TRUE(scene.Backend().Pointers().PointersDown().empty());
}

TEST_F(PointerScriptPlayerTest, ABadFilePlaysNothingAndLeavesTheRunningScriptAlone) {
    std::string error;
    ASSERT_TRUE(Host().PlayScriptFile(Script("good.json"), error));
    EXPECT_FALSE(Host().PlayScriptFile(Script("backwards.json"), error));
    EXPECT_NE(error.find("backwards.json: stroke 1, point 3"), std::string::npos) << error;
    scene.Step(60);
    EXPECT_EQ(recorder.events.size(), 12u);

    testing_support::TestScene other;
    input_test::PointerRecorder quiet;
    other.LoadText(testing_support::FixtureText("platform/input/script_pad.json"));
    quiet.Listen(other.Find("/Canvas/Pad"), input_test::kAllKinds);
    EXPECT_FALSE(other.Backend().Host().PlayScriptFile(Script("too_many.json"), error));
    other.Step(180);
    EXPECT_TRUE(quiet.events.empty());
    EXPECT_FALSE(other.Backend().Host().ScriptPlaying());
}

}  // namespace
