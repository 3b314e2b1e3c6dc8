// The README's first command on a machine without a display, played through: the shipped executable plays its
// headless demo (no script or frame count given). Accepting the terms asks a grown-up, which a script cannot
// answer, so the demo starts with the consent given and its Play press reaches the room, where the toys are
// carried about.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/content/content_folder.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

TEST(HeadlessDemo, TheDemoStartsWithTheConsentGivenAndPlaysInTheRoom) {
    const fs::path folder = testing_support::MakeTempFolder("playset-demo-");
    ASSERT_FALSE(folder.empty());
    const fs::path log = folder / "demo.log";
    const int status = testing_support::RunProgram(
        {PLAYSET_BINARY, "--headless", "--trace", "--content", platform::ContentFolder::Locate(""),
         "--screenshot", (folder / "demo.png").string()},
        log);
    const std::string played = testing_support::ReadWholeFile(log);
    fs::remove_all(folder);
    ASSERT_EQ(status, 0) << played;
    // "frame N HASH": the hash of the open play scene's state, 0 while no play scene is open (the menu).
    std::map<int, std::string> hashes;
    std::istringstream lines(played);
    for (std::string line; std::getline(lines, line);) {
        int frame = 0;
        char hash[32] = {};
        if (std::sscanf(line.c_str(), "frame %d %31s", &frame, hash) == 2) hashes[frame] = hash;
    }
    ASSERT_EQ(hashes.size(), 360u) << played;
    const std::string menu = "0000000000000000";
    EXPECT_EQ(hashes.begin()->second, menu) << "the demo starts in the menu";
    EXPECT_NE(hashes.rbegin()->second, menu) << "and ends in the room";
    std::set<std::string> played_states;
    for (const auto& [frame, hash] : hashes)
        if (hash != menu) played_states.insert(hash);
    EXPECT_GT(played_states.size(), 3u) << "the toys were moved in the room";
    EXPECT_EQ(played.find("[error]"), std::string::npos) << played;
}
