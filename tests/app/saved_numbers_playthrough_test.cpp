// The files a real session leaves in the data folder (the house, the art room and the dress-up room played
// by their scripts in the shipped executable, saving as they go) hold only numbers that our own conversions
// read and write exactly as the C++ library does, so the browser build, which has only ours, keeps them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/content_folder.h"
#include "support/number_text.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Generous: each visit takes well under a few seconds; a hang must not stall the suite.
constexpr auto kVisitGuard = std::chrono::seconds(120);

TEST(SavedNumbers, ASessionsSavesReadAndWriteAsTheLibraryDoes) {
    const fs::path data = testing_support::MakeTempFolder("playset-saved-numbers-");
    ASSERT_FALSE(data.empty());
    const std::string content = platform::ContentFolder::Locate("");
    struct Visit {
        std::vector<std::string> where;
        const char* frames;
    };
    const Visit visits[] = {
        {{"--script", content + "/scripts/demo.json"}, "360"},
        {{"--scene", "art", "--script", content + "/scripts/art.json"}, "500"},
        {{"--script", content + "/scripts/dressup.json"}, "720"},
    };
    for (const Visit& v : visits) {
        std::vector<std::string> args = {PLAYSET_BINARY,    "--headless",   "--save",
                                         "--consent-given", "--content",    content,
                                         "--data",          data.string(),  "--frames",
                                         v.frames,          "--screenshot", (data / "last.png").string()};
        args.insert(args.end(), v.where.begin(), v.where.end());
        testing_support::RunOptions options;
        options.guard = kVisitGuard;
        const testing_support::ProgramRun run = testing_support::RunCaptured(args, options);
        ASSERT_TRUE(run.ExitedWith(0)) << run.output;
    }
    fs::remove(data / "last.png");

    std::vector<std::string> numbers;
    size_t files = 0;
    testing_support::CollectNumbers(data, numbers, files);
    fs::remove_all(data);
    // The play state, its backup, the settings and the kept drawings at least.
    EXPECT_GE(files, 3u);
    ASSERT_GT(numbers.size(), 200u);
    testing_support::ExpectNumbersAsTheLibrary(numbers);
}

}  // namespace
