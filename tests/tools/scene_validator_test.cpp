// The built scene validator run on planted content folders: every scene the game would refuse or misplay
// is reported with its file, node and field, the validator never stops early, and it exits non-zero.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The outcome of one validator run. A status of -1 means the pipe could not be opened or the shell
// did not exit normally, so it never equals an expected exit code.
struct ValidatorRun {
    int status = -1;
    std::string output;
};

std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

class SceneValidatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the pattern has to be a writable string and
        // root_ is taken from it only after the call. Each test gets a new folder, so tests
        // running side by side do not share content.
        std::string pattern = (fs::temp_directory_path() / "playset-validator-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "sprites");
        // A whole 1 x 1 PNG: the validator reads sprite files as the game does.
        static const char kPng[] =
            "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
            "\x00\x01\x08\x06\x00\x00\x00\x1F\x15\xC4\x89\x00\x00\x00\x0D\x49\x44\x41\x54\x78\x9C\x63"
            "\xF8\xCF\xC0\xF0\x1F\x00\x05\x00\x01\xFF\x89\x99\x3D\x1D\x00\x00\x00\x00\x49\x45\x4E\x44"
            "\xAE\x42\x60\x82";
        // The length is passed because the image holds zero bytes; the - 1 drops the terminating
        // zero that the literal adds. The temporary stream closes at the end of the statement, so
        // the file is complete before a validator starts.
        std::ofstream(root_ / "sprites" / "ball.png", std::ios::binary).write(kPng, sizeof kPng - 1);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Replaces the whole file, which lets a loop reuse one scene name. The parent folder must
    // exist already: SetUp makes only scenes and sprites.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    // The scene's path in the form expected at the start of a problem line, built from the same
    // root that Validate passes on.
    std::string Scene(const std::string& name) const {
        return (root_ / "scenes" / (name + ".json")).string();
    }

    // A guard, not a measure: a validator that blocks is killed and the test fails.
    ValidatorRun Validate() const {
        ValidatorRun run;
        // popen captures standard output alone, so 2>&1 brings the error text into the same
        // string. The quotes keep a temporary path with spaces as one argument. When the time runs
        // out, timeout exits with 124, which no test expects.
        const std::string command =
            std::string("timeout 60 ") + SCENE_VALIDATOR_PROGRAM + " '" + root_.string() + "' 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return run;
        char buf[4096];
        // Reads until the pipe is closed at the other end. Closing it earlier could end the
        // program in the middle of its report.
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) run.output.append(buf, n);
        // pclose waits for the shell and answers a wait status, not an exit code, so it has to be
        // decoded before it is compared.
        const int raw = ::pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return run;
    }

    fs::path root_;
};

}  // namespace

// Each case replaces the same scene, runs the program again and compares the whole output, so a
// second problem line fails as surely as a missing one. In the first case three nodes are called
// Ball, but only the two below the controller's m_mainScreen clash; the one under Outside must not
// be reported.
TEST_F(SceneValidatorTest, ReportsWhatTheGameWouldRefuseOrMisplay) {
    struct Case {
        const char* name;
        std::string scene;     // the text of scenes/s.json
        std::string expected;  // the only problem line, after the scene file's path
    };
    // Nine nested nodes scale by 1e5 each. Seven multiply to 1e35, still below the float limit of
    // about 3.4e38; the eighth reaches 1e40. The expected line therefore names the eighth S, and
    // the deeper nodes add no lines of their own.
    const std::string deepScales = Repeat(R"({"name": "S", "rect": {"scale": 100000}, "children": [)", 9) +
                                   R"({"name": "S"})" + Repeat("]}", 9);
    // The byte in the nesting case follows from its text: the opening 11 bytes hold two levels, an
    // object and an array, and each repeat adds two more in 14 bytes. 255 repeats fill the
    // remaining 510 levels, and 11 + 255 * 14 = 3581 is the offset of the brace that would open
    // level 513. Changing the spacing of that JSON changes the number.
    const Case cases[] = {
        {"play objects sharing an id under one controller",
         R"({"nodes": [{"name": "Canvas", "children": [
             {"name": "Controller", "components": [{"type": "KvoGameController", "m_mainScreen": "/Canvas/Screen"}]},
             {"name": "Screen", "children": [
               {"name": "Room", "children": [{"name": "Ball", "components": [{"type": "KvoObject"}]}]},
               {"name": "Shelf", "children": [{"name": "Ball", "components": [{"type": "KvoObject"}]}]}]},
             {"name": "Outside", "children": [{"name": "Ball", "components": [{"type": "KvoObject"}]}]}]}]})",
         ": node /Canvas/Screen/Shelf/Ball: field KvoObject: play object id \"Ball\" is already used by "
         "/Canvas/Screen/Room/Ball under the game controller at /Canvas/Controller; the game leaves this one "
         "out "
         "of play and saving"},
        {"absurd position", R"({"nodes": [{"name": "A", "rect": {"pos": [0, -2000000]}}]})",
         ": node /A: field rect.pos: -2e+06 is beyond +-1e+06 design units"},
        {"scales that multiply past a float", R"({"nodes": [)" + deepScales + "]}",
         ": node /S/S/S/S/S/S/S/S: field rect: the sizes and scales down to here can multiply past a float "
         "(the "
         "world rectangle would not be finite)"},
        {"overflowing number", R"({"nodes": [{"name": "A", "rect": {"size": [1e400, 1]}}]})",
         ": node /A: field rect.size: number out of range"},
        {"same sibling names",
         R"({"nodes": [{"name": "A", "children": [{"name": "B"}, {"name": "C"}, {"name": "B"}]}]})",
         ": node /A/B: field name: another child of /A has the same name; a path finds the first"},
        {"same root names", R"({"nodes": [{"name": "A"}, {"name": "A"}]})",
         ": node /A: field name: another root of the scene has the same name; a path finds the first"},
        {"zero reference resolution",
         R"({"nodes": [{"name": "A", "components": [{"type": "ScreenScaler", "referenceResolution": [0, 0]}]}]})",
         ": node /A: field ScreenScaler.referenceResolution: each side is 1..16384 design units; using 1920 "
         "x 1080"},
        {"sprite path",
         R"({"nodes": [{"name": "A", "components": [{"type": "ImageView", "sprite": "../ball"}]}]})",
         ": node /A: field ImageView.sprite: \"../ball\" is not a plain file name (no '/', no '..', at most "
         "128 "
         "bytes)"},
        {"sprite name longer than a file name",
         R"({"nodes": [{"name": "A", "components": [{"type": "ImageView", "sprite": ")" +
             std::string(300, 's') + R"("}]}]})",
         ": node /A: field ImageView.sprite: \"" + std::string(80, 's') +
             "...\" is not a plain file name (no '/', no '..', at most 128 bytes)"},
        {"missing sprite in a template",
         R"({"nodes": [{"name": "Engine", "components": [{"type": "MrvEngine", "m_systemTemplates": [
             {"name": "Tpl", "components": [{"type": "ImageView", "sprite": "ball"}],
              "children": [{"name": "Lid", "components": [{"type": "ImageView", "sprite": "lid"}]}]}]}]}]})",
         ": node /Engine#MrvEngine.m_systemTemplates[0]/Tpl/Lid: field ImageView.sprite: no sprite named "
         "\"lid\" "
         "under " +
             (root_ / "sprites").string()},
        {"nesting too deep",
         R"({"nodes": [)" + Repeat(R"({"children": [)", 10000) + Repeat("]}", 10000) + "]}",
         ": JSON nested deeper than 512 levels (at byte 3581)"},
    };
    Write("scenes/build.json", R"({"scenes": ["s"]})");
    for (const auto& c : cases) {
        // All cases fail on the same source lines, so the trace is what tells which one it was.
        SCOPED_TRACE(c.name);
        Write("scenes/s.json", c.scene);
        const ValidatorRun run = Validate();
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(run.output, Scene("s") + c.expected + "\nscene validator: 1 problem(s)\n");
    }
}

// Four of the five listed scenes are faulty in different ways, and good stands between two of them
// to show that a valid scene adds no line.
TEST_F(SceneValidatorTest, ListsEveryProblemAndNeverStops) {
    Write("scenes/build.json", R"({"scenes": ["fifo", "../room", "big", "good", "bad"]})");
    // Opening a FIFO for reading normally waits for a writer, and none comes here. A validator
    // that opened it without checking its type would hang until the timeout.
    ASSERT_EQ(::mkfifo(Scene("fifo").c_str(), 0600), 0);
    Write("scenes/big.json", "");
    // Grows the empty file to 8388609 bytes, one more than the limit allows.
    fs::resize_file(Scene("big"), 8 * 1024 * 1024 + 1);
    Write("scenes/good.json",
          R"({"nodes": [{"name": "A", "components": [{"type": "ImageView", "sprite": "ball"}]}]})");
    // Three problems in one file. Both children have the path /A/B, so the line about the name and
    // the line about the first child's sprite carry the same node.
    Write("scenes/bad.json", R"({"nodes": [{"name": "A", "rect": {"pos": [1e400, 0]}, "children": [
        {"name": "B", "components": [{"type": "ImageView", "sprite": "a/b"}]}, {"name": "B"}]}]})");
    const ValidatorRun run = Validate();
    EXPECT_EQ(run.status, 1);
    const std::string build = (root_ / "scenes" / "build.json").string();
    // Problems come in the order of the build list, whose index counts from 0. The total of six is
    // one each for fifo, ../room and big, and three for bad.
    EXPECT_EQ(
        run.output,
        Scene("fifo") + ": not a regular file\n" + build +
            ": field scenes[1]: \"../room\" is not a plain scene name (letters, digits, '_', '-', '.', no "
            "leading '.')\n" +
            Scene("big") + ": larger than 8 MiB, the limit for this file\n" + Scene("bad") +
            ": node /A: field rect.pos: number out of range\n" + Scene("bad") +
            ": node /A/B: field name: another child of /A has the same name; a path finds the first\n" +
            Scene("bad") +
            ": node /A/B: field ImageView.sprite: \"a/b\" is not a plain file name (no '/', no '..', at most "
            "128 bytes)\n"
            "scene validator: 6 problem(s)\n");
}

TEST_F(SceneValidatorTest, ABuildListItCannotReadIsNamedWithTheReason) {
    // A folder in the place of the list exists but cannot be read as a file. Two lines are
    // expected: the reason, then the result that there are no scenes.
    fs::create_directory(root_ / "scenes" / "build.json");
    const ValidatorRun run = Validate();
    EXPECT_EQ(run.status, 1);
    const std::string build = (root_ / "scenes" / "build.json").string();
    EXPECT_EQ(run.output,
              build + ": cannot read the build list (not a regular file)\n" + build +
                  ": no scenes (missing, malformed or empty build list)\nscene validator: 2 problem(s)\n");
}

TEST_F(SceneValidatorTest, SpriteSoundAndFontFilesTheGameRefusesAreNamed) {
    Write("scenes/build.json", R"({"scenes": ["s"]})");
    // A sprite file is named once, however many nodes show it (the last root is checked first).
    Write("scenes/s.json",
          R"({"nodes": [{"name": "A", "components": [{"type": "ImageView", "sprite": "pipe"}]},
        {"name": "B", "components": [{"type": "ImageView", "sprite": "text"}]},
        {"name": "C", "components": [{"type": "ImageView", "sprite": "text"}]},
        {"name": "D", "components": [{"type": "ImageView", "sprite": "ball"}]}]})");
    // The name pipe is used by root A and text by B and C, so text.jpg is expected before
    // pipe.png. The valid ball adds no line.
    ASSERT_EQ(::mkfifo((root_ / "sprites" / "pipe.png").c_str(), 0600), 0);
    Write("sprites/text.jpg", "not an image");
    fs::create_directories(root_ / "sounds" / "sfx");
    Write("sounds/sfx/big.wav", "");
    // 9 << 20 is 9437184, the size quoted in the expected message; the cap of 8 MiB is 8388608.
    fs::resize_file(root_ / "sounds" / "sfx" / "big.wav", 9 << 20);
    ASSERT_EQ(::mkfifo((root_ / "sounds" / "sfx" / "pipe.ogg").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((root_ / "fonts.json").c_str(), 0600), 0);
    const ValidatorRun run = Validate();
    EXPECT_EQ(run.status, 1);
    const std::string sprites = (root_ / "sprites").string(), sfx = (root_ / "sounds" / "sfx").string();
    // No scene names a sound, yet both clips are expected here: sound files are checked for being
    // in the folder, not for being used.
    EXPECT_EQ(
        run.output,
        sprites + "/text.jpg: not a PNG or JPEG image; the game draws a plain rectangle in its place\n" +
            sprites +
            "/pipe.png: is not a regular file (a FIFO, socket or device); the game draws a plain "
            "rectangle in its place\n" +
            sfx +
            "/big.wav: file of 9437184 bytes is over the cap of 8 MiB; the game leaves this clip out\n" +
            sfx +
            "/pipe.ogg: is not a regular file (a FIFO, socket or device); the game leaves this clip out\n" +
            (root_ / "fonts.json").string() +
            ": not a regular file; the game uses the built-in font list\nscene validator: 5 problem(s)\n");
}
