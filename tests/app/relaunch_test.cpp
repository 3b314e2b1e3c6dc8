// Counters and goals across launches of the shipped executable: each launch is a new process on the same
// data folder that taps the drum of tests/fixtures/app/tally once and ends, saving. What the save file holds
// after each launch shows which counters survive a relaunch, which start again, and that a one-off goal
// fired in an earlier launch never fires again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/launch_process.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadWholeFile;

const fs::path kContent = fs::path(PLAYSET_FIXTURES) / "app" / "tally";

// Runs one headless session that saves into `data`; its output goes to `log`. Answers the exit status, or
// -1 when it could not start or was stopped by the guard.
int LaunchOnce(const fs::path& data, const fs::path& log) {
    return testing_support::LaunchProcess(
        {PLAYSET_BINARY, "--headless", "--save", "--content", kContent.string(), "--data", data.string(),
         "--scene", "tally", "--frames", "30", "--script", (kContent / "scripts" / "tap_drum.json").string(),
         "--screenshot", (data.parent_path() / "shot.png").string()},
        log);
}

using Record = std::map<std::string, std::string>;

// The pairs of one of the save file's records ("m_records", "m_processedRecords").
Record Pairs(const nlohmann::json& save, const char* record) {
    Record out;
    for (const auto& kv : save.at(record).at("kv"))
        out[kv.at("k").get<std::string>()] = kv.at("v").get<std::string>();
    return out;
}

TEST(RelaunchTest, KeptCountersSurviveARelaunchTemporaryOnesStartAgainAndOneOffGoalsStayFired) {
    std::string pattern = (fs::temp_directory_path() / "playset-relaunch-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const fs::path data = root / "data";
    struct Launch {
        Record records;
        Record processed;
    };
    const Launch expected[] = {
        // The first tap: both one-off goals fire; the start-only goal saw no taps at the start.
        {{{"taps", "1"}, {"goal_fired", "1"}, {"temp_goal_fired", "1"}}, {{"taps", "1"}, {"taps_temp", "1"}}},
        // The second launch finds one kept tap at its start; its tap is the first temporary one again, so
        // the goal at two temporary taps is not reached, and neither one-off goal fires a second time.
        {{{"taps", "2"}, {"goal_fired", "1"}, {"temp_goal_fired", "1"}, {"start_seen", "1"}},
         {{"taps", "1"}, {"taps_temp", "1"}}},
        {{{"taps", "3"}, {"goal_fired", "1"}, {"temp_goal_fired", "1"}, {"start_seen", "2"}},
         {{"taps", "1"}, {"taps_temp", "1"}}},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("launch " + std::to_string(i + 1));
        const fs::path log = root / ("launch" + std::to_string(i + 1) + ".log");
        ASSERT_EQ(LaunchOnce(data, log), 0) << ReadWholeFile(log);
        const std::string text = ReadWholeFile(data / "kvodata.txt");
        const nlohmann::json save = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(save.is_discarded()) << text;
        EXPECT_EQ(Pairs(save, "m_records"), expected[i].records) << text;
        EXPECT_EQ(Pairs(save, "m_processedRecords"), expected[i].processed) << text;
        // The temporary record never reaches the file.
        EXPECT_EQ(text.find("temporary"), std::string::npos);
    }
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace
