/*
 * Tests the include-layer checker on small source trees written to a temporary folder. The fixture
 * plants a tree that keeps the rules; tests lay further files over it and compare the reported
 * problems word for word and in order. A table pairs planted files with the problems they must
 * cause, and each entry runs through layers::CheckLayers as a test of its own. The last two tests
 * start the checker program on such a tree and look at its printed text and exit status.
 */
#include "layers/layer_rules.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// A small tree that follows the layers: each layer includes one below it, main.cpp picks the SDL backend.
const Files kCleanTree = {
    {"platform/node.h", "#pragma once\n"},
    {"platform/input/pointer.h", "#include \"platform/node.h\"\n"},
    {"platform/sdl/window.h", "#include \"platform/input/pointer.h\"\n"},
    {"platform/headless/clock.h", "#include \"platform/node.h\"\n"},
    {"mirovan/generics/messenger.h", "#include \"platform/node.h\"\n"},
    {"mirovan/tween/core/tween.h", "#include \"mirovan/generics/messenger.h\"\n"},
    {"mirovan/kivo/core/play.h", "#include \"mirovan/tween/core/tween.h\"\n"},
    {"mirovan/kivo/controllers/game.h", "#include \"mirovan/kivo/core/play.h\"\n"},
    {"app/app.h", "#include \"mirovan/kivo/controllers/game.h\"\n"},
    {"main.cpp", "#include <cstdio>\n\n#include \"app/app.h\"\n#include \"platform/sdl/window.h\"\n"},
};

// The expected messages share these pieces. They must stay above kCases, because these globals are
// initialised from top to bottom and the cases append them while being built.
const std::string kMoveDown = "; move the shared type down or invert the dependency";
// Follows the list of folders in a cycle message; after it comes one indented line per edge of the
// cycle, each naming an include that makes that edge.
const std::string kCycleHead =
    ": they include one another round; cut one of these includes (move the shared type down or invert the "
    "dependency) so the folders depend one way only:";
const std::string kBackendTail =
    "; talk to the platform's own interfaces (platform/, platform/input/) instead";

// Gives each test a temporary folder of its own that stands for src/: CheckLayers gets the folder
// itself as root, yet the file paths it reports start with src/.
class LayerTree : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "playset-layers-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so root_ is taken from it only
        // afterwards. A failure here is fatal, which keeps gtest from running the test body with
        // an empty root_.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        Plant(kCleanTree);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Writes the files into the tree, replacing any of the same path.
    void Plant(const Files& files) {
        for (const auto& [path, text] : files) {
            fs::create_directories((root_ / path).parent_path());
            // Opening truncates an older file, and the temporary stream closes at the end of the
            // statement, so the text is written out before the checker reads the tree.
            std::ofstream(root_ / path) << text;
        }
    }

    fs::path root_;
};

TEST_F(LayerTree, CleanTreePassesAndListsItsFolderGraph) {
    const layers::LayerReport report = layers::CheckLayers(root_);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    EXPECT_EQ(report.files, 10u);
    // Eight headers of kCleanTree hold one quoted include each, platform/node.h holds none and
    // main.cpp two, which makes 10; the cstdio header in angle brackets is not counted.
    EXPECT_EQ(report.includes, 10u);
    // One line per folder that holds files, in sorted order, with a dot for the root where
    // main.cpp lies. The graph shows folders and not layers, and platform is listed although it
    // includes nothing.
    EXPECT_EQ(report.graph, (std::vector<std::string>{
                                ". -> app, platform/sdl",
                                "app -> mirovan/kivo/controllers",
                                "mirovan/generics -> platform",
                                "mirovan/kivo/controllers -> mirovan/kivo/core",
                                "mirovan/kivo/core -> mirovan/tween/core",
                                "mirovan/tween/core -> mirovan/generics",
                                "platform -> (nothing)",
                                "platform/headless -> platform",
                                "platform/input -> platform",
                                "platform/sdl -> platform/input",
                            }));
}

TEST_F(LayerTree, MissingRootIsAProblem) {
    // This folder is never made. The message gives the path as passed, without the src/ put before
    // file paths.
    const layers::LayerReport report = layers::CheckLayers(root_ / "nowhere");
    EXPECT_EQ(report.problems, std::vector<std::string>{(root_ / "nowhere").string() + ": no such folder"});
}

struct PlantCase {
    // Becomes part of the test's name, so gtest needs it unique within the table and made of
    // letters, digits and underscores.
    std::string name;
    // Laid over kCleanTree, whose files still count: PlatformIncludesMirovan plants only
    // platform/bus.cpp, but its cycle also runs through the clean tree's
    // mirovan/generics/messenger.h, which includes platform/node.h.
    Files files;
    std::vector<std::string> problems;  // exactly, in order; empty: the planted files are allowed
};

// gtest finds this overload through the type's namespace and prints the case name; without it a
// message would show the raw bytes of the struct.
void PrintTo(const PlantCase& plant, std::ostream* out) {
    *out << plant.name;
}

class PlantedInclude : public LayerTree, public ::testing::WithParamInterface<PlantCase> {};

TEST_P(PlantedInclude, ReportsExactlyItsProblems) {
    Plant(GetParam().files);
    // Compares whole lists, so an extra problem, a missing one or a changed order fails too. A
    // cycle is one entry however many lines it spans.
    EXPECT_EQ(layers::CheckLayers(root_).problems, GetParam().problems);
}

const PlantCase kCases[] = {
    {"TweenIncludesKivo",
     {{"mirovan/kivo/object/gestures/drag.h", "#pragma once\n"},
      {"mirovan/tween/core/drag_tween.h",
       "#pragma once\n#include \"mirovan/kivo/object/gestures/drag.h\"\n"}},
     {"src/mirovan/tween/core/drag_tween.h:2 includes \"mirovan/kivo/object/gestures/drag.h\": "
      "mirovan/tween/ may "
      "not include mirovan/kivo/ (allowed: platform/, mirovan/generics/, mirovan/chrono/, mirovan/helpers/, "
      "mirovan/core/)" +
      kMoveDown}},
    // Reaching up from the bottom closes a loop too: both are reported.
    {"PlatformIncludesMirovan",
     {{"platform/bus.cpp", "#include \"mirovan/generics/messenger.h\"\n"}},
     {"src/platform/bus.cpp:1 includes \"mirovan/generics/messenger.h\": platform/ may not include "
      "mirovan/generics/ (allowed: nothing outside its own folder)" +
          kMoveDown,
      "folder cycle among mirovan/generics, platform" + kCycleHead +
          "\n  mirovan/generics -> platform: src/mirovan/generics/messenger.h:1 includes \"platform/node.h\""
          "\n  platform -> mirovan/generics: src/platform/bus.cpp:1 includes "
          "\"mirovan/generics/messenger.h\""}},
    {"AppIncludesSdlBackend",
     {{"app/screen.cpp", "#include \"app/app.h\"\n#include \"platform/sdl/window.h\"\n"}},
     {"src/app/screen.cpp:2 includes \"platform/sdl/window.h\": platform/sdl/ is a backend, included only by "
      "itself and main.cpp, not by app/" +
      kBackendTail}},
    {"OneBackendIncludesTheOther",
     {{"platform/sdl/clock.cpp", "#include \"platform/headless/clock.h\"\n"}},
     {"src/platform/sdl/clock.cpp:1 includes \"platform/headless/clock.h\": platform/headless/ is a backend, "
      "included only by itself and main.cpp, not by platform/sdl/" +
      kBackendTail}},
    {"CrossPromoIncludesApp",
     {{"crosspromo/banner.h", "#include \"app/app.h\"\n"}},
     {"src/crosspromo/banner.h:1 includes \"app/app.h\": crosspromo/ may not include app/ (allowed: "
      "platform/, "
      "platform/input/, mirovan/generics/, mirovan/chrono/, mirovan/helpers/, mirovan/core/, mirovan/tween/, "
      "mirovan/audio/, mirovan/serialization/, mirovan/locale/, mirovan/ui/, mirovan/kivo/)" +
      kMoveDown}},
    {"UiIncludesSerialization",
     {{"mirovan/serialization/reader.h", "#pragma once\n"},
      {"mirovan/ui/core/view.h", "#include \"mirovan/serialization/reader.h\"\n"}},
     {"src/mirovan/ui/core/view.h:1 includes \"mirovan/serialization/reader.h\": mirovan/ui/ may not include "
      "mirovan/serialization/ (allowed: platform/, platform/input/, mirovan/generics/, mirovan/chrono/, "
      "mirovan/helpers/, mirovan/core/, mirovan/tween/, mirovan/audio/)" +
      kMoveDown}},
    // Resolved beside the file first, as the compiler does; the cycle runs through three folders.
    {"RelativeIncludeUpIntoKivo",
     {{"mirovan/generics/path.h", "#include \"../kivo/core/play.h\"\n"}},
     {"src/mirovan/generics/path.h:1 includes \"../kivo/core/play.h\": mirovan/generics/ may not include "
      "mirovan/kivo/ (allowed: platform/)" +
          kMoveDown,
      "folder cycle among mirovan/generics, mirovan/kivo/core, mirovan/tween/core" + kCycleHead +
          "\n  mirovan/generics -> mirovan/kivo/core: src/mirovan/generics/path.h:1 includes "
          "\"../kivo/core/play.h\""
          "\n  mirovan/kivo/core -> mirovan/tween/core: src/mirovan/kivo/core/play.h:1 includes "
          "\"mirovan/tween/core/tween.h\""
          "\n  mirovan/tween/core -> mirovan/generics: src/mirovan/tween/core/tween.h:1 includes "
          "\"mirovan/generics/messenger.h\""}},
    {"KivoSubfoldersInACycle",
     {{"mirovan/kivo/core/state.h", "#pragma once\n\n#include \"mirovan/kivo/controllers/game.h\"\n"}},
     {"folder cycle among mirovan/kivo/controllers, mirovan/kivo/core" + kCycleHead +
      "\n  mirovan/kivo/controllers -> mirovan/kivo/core: src/mirovan/kivo/controllers/game.h:1 includes "
      "\"mirovan/kivo/core/play.h\""
      "\n  mirovan/kivo/core -> mirovan/kivo/controllers: src/mirovan/kivo/core/state.h:3 includes "
      "\"mirovan/kivo/controllers/game.h\""}},
    {"MissingFile",
     {{"mirovan/tween/core/ease.h", "#include \"mirovan/tween/core/tween.h\"\n#include \"ease_curves.h\"\n"}},
     {"src/mirovan/tween/core/ease.h:2 includes \"ease_curves.h\": no such file under src/ (looked beside "
      "the "
      "file and from the top of src/); fix the path or add the file"}},
    {"FileInNoLayer",
     {{"mirovan/misc.h", "#include \"platform/node.h\"\n"}},
     {"src/mirovan/misc.h: in no layer (mirovan/ is no folder of the layer table); move the file into a "
      "layer's "
      "folder"}},
    // Commented-out and quoted includes are not includes; the real one after them keeps its line number.
    {"IncludesInCommentsAndStringsAreSkipped",
     {{"platform/notes.h",
       "// #include \"app/app.h\"\n"
       "/* #include \"app/app.h\"\n"
       "#include \"mirovan/kivo/core/play.h\" */\n"
       "const char* kLine = \"#include \\\"app/app.h\\\"\";\n"
       "const char kQuote = '\"';\n"
       "const int kBig = 1'000;\n"
       "const char* kRaw = R\"x(\n"
       "#include \"app/app.h\"\n"
       ")x\";\n"
       "  #  include \"platform/gone.h\"\n"}},
     {"src/platform/notes.h:10 includes \"platform/gone.h\": no such file under src/ (looked beside the file "
      "and "
      "from the top of src/); fix the path or add the file"}},
    // The parts of platform/ are one layer to the rest, and include one another lowest first.
    {"PlatformPartIncludesALaterPart",
     {{"platform/services/log.h", "#pragma once\n"},
      {"platform/base/math.h", "#include \"platform/services/log.h\"\n"}},
     {"src/platform/base/math.h:1 includes \"platform/services/log.h\": platform/base/ may not include "
      "platform/services/ (allowed: nothing outside its own folder)" +
      kMoveDown}},
    {"PlatformPartsOneWay",
     {{"platform/base/math.h", "#pragma once\n"},
      {"platform/scene/node.h", "#include \"platform/base/math.h\"\n"},
      {"platform/content/loader.h",
       "#include \"platform/base/math.h\"\n#include \"platform/scene/node.h\"\n"},
      {"mirovan/generics/names.h", "#include \"platform/content/loader.h\"\n"}},
     {}},
    {"MainReachesMirovanThroughApp",
     {{"main.cpp", "#include \"app/app.h\"\n#include \"mirovan/kivo/core/play.h\"\n"}},
     {}},
    {"IncludeBesideTheFile", {{"mirovan/tween/core/ease.h", "#include \"tween.h\"\n"}}, {}},
    {"LocaleIncludesSerialization",
     {{"mirovan/serialization/reader.h", "#pragma once\n"},
      {"mirovan/locale/table.h", "#include \"mirovan/serialization/reader.h\"\n"}},
     {}},
    {"KivoSubfoldersOneWay",
     {{"mirovan/kivo/object/core/object.h", "#include \"mirovan/kivo/core/play.h\"\n"},
      {"mirovan/kivo/object/gestures/drag.h",
       "#include \"mirovan/kivo/controllers/game.h\"\n#include \"mirovan/kivo/object/core/object.h\"\n"}},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PlantedInclude, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The program's output and exit status for the tree.
std::pair<std::string, int> RunLayerCheck(const std::string& arguments) {
    // popen hands the line to a shell, which splits it at spaces, so that --graph and the folder
    // arrive as two arguments. Only standard output comes through the pipe; what the program
    // writes to standard error is not in the answer.
    FILE* pipe = ::popen((std::string(LAYER_CHECK_PROGRAM) + " " + arguments).c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose waits for the end and answers a status in waitpid's form, so the macros have to take
    // the exit code out: on Linux an exit with 1 comes as 256.
    const int status = ::pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST_F(LayerTree, ProgramPrintsTheGraphAndPassesACleanTree) {
    const auto [output, status] = RunLayerCheck("--graph " + root_.string());
    EXPECT_EQ(status, 0);
    // Only the two ends of the output are compared; CleanTreePassesAndListsItsFolderGraph checks
    // the folders between them.
    EXPECT_TRUE(output.starts_with(". -> app, platform/sdl\napp -> mirovan/kivo/controllers\n")) << output;
    EXPECT_TRUE(
        output.ends_with("platform/sdl -> platform/input\nlayer check: 10 files, 10 includes, no problems\n"))
        << output;
}

TEST_F(LayerTree, ProgramFailsOnAProblemAndCountsIt) {
    // One more file with one include on top of the clean tree: 10 + 1 gives the 11 files and 11
    // includes of the last line. From platform/sdl the includes lead to platform/input and
    // platform but not back to app, so no cycle is added and the count of problems stays 1.
    Plant({{"app/screen.cpp", "#include \"platform/sdl/window.h\"\n"}});
    const auto [output, status] = RunLayerCheck(root_.string());
    EXPECT_EQ(status, 1);
    EXPECT_EQ(
        output,
        "src/app/screen.cpp:1 includes \"platform/sdl/window.h\": platform/sdl/ is a backend, included only "
        "by itself and main.cpp, not by app/" +
            kBackendTail + "\nlayer check: 1 problem(s) in 11 files, 11 includes\n");
}

}  // namespace
