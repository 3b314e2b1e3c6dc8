// The house played the way a child plays it, across two launches of the shipped executable on one data
// folder. The first launch starts in the menu, goes into the room, feeds the kitten twice, holds the teddy,
// puts the party hat on it, sets the red block on the wall stand, tidies the car into the basket and leaves
// by the house button; the second, a new process, goes into the room again and feeds the kitten twice more.
// The save files after each launch show what the room keeps and what starts again.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadWholeFile;
using Record = std::map<std::string, std::string>;

const fs::path kScripts = fs::path(PLAYSET_FIXTURES) / "app" / "house";

int Visit(const fs::path& data, const std::string& script, int frames, const fs::path& shot,
          const fs::path& log) {
    return testing_support::RunProgram(
        {PLAYSET_BINARY, "--headless", "--save", "--consent-given", "--size", "1920x1080", "--data",
         data.string(), "--frames", std::to_string(frames), "--script", (kScripts / script).string(),
         "--screenshot", shot.string()},
        log);
}

nlohmann::json ReadJson(const fs::path& file) {
    return nlohmann::json::parse(ReadWholeFile(file), nullptr, false);
}

Record Pairs(const nlohmann::json& record) {
    Record out;
    for (const auto& kv : record.at("kv")) out[kv.at("k").get<std::string>()] = kv.at("v").get<std::string>();
    return out;
}

// Every saved object of the room, by its id.
std::map<std::string, Record> RoomObjects(const nlohmann::json& save) {
    std::map<std::string, Record> out;
    for (const auto& scene : save.at("m_sceneData"))
        if (scene.at("m_sceneId") == "room")
            for (const auto& object : scene.at("m_saveables"))
                out[object.at("id").get<std::string>()] = Pairs(object);
    return out;
}

// The foods the fridge has handed out and that are still out, in the order they came.
std::vector<std::string> FoodOut(const Record& fridge) {
    std::vector<std::string> out;
    for (const auto& [key, value] : fridge)
        if (key.starts_with("pool_release")) out.push_back(value);
    return out;
}

TEST(HousePlaythrough, LeftByTheHouseButtonAndRelaunchedTheHouseKeepsItsPlayAndTheKittensCountStartsAgain) {
    const fs::path root = testing_support::MakeTempFolder("playset-house");
    ASSERT_FALSE(root.empty());
    const fs::path data = root / "data";
    fs::create_directories(data);

    ASSERT_EQ(Visit(data, "play.json", 720, root / "visit1.png", root / "visit1.log"), 0)
        << ReadWholeFile(root / "visit1.log");
    const nlohmann::json first = ReadJson(data / "kvodata.txt");
    ASSERT_FALSE(first.is_discarded());
    std::map<std::string, Record> room = RoomObjects(first);

    // The hat sits on the teddy's head, the red block on the wall stand, the car in the basket.
    EXPECT_EQ(room["PartyHat"]["parent"], "Teddy");
    EXPECT_EQ(room["PartyHat"]["stick_to_other"], "hat_on_teddy");
    EXPECT_EQ(room["PartyHat"].count("collider_area"), 0u);
    EXPECT_EQ(room["BlockRed"]["parent"], "TowerStand");
    EXPECT_EQ(room["BlockRed"]["collider_area"], "tower");
    EXPECT_EQ(room["Car"]["parent"], "Basket");
    EXPECT_EQ(room["Car"]["collider_area"], "basket");
    // Of the food, only the cookie is out: the apple was eaten twice and went back into the fridge each time.
    EXPECT_EQ(FoodOut(room["Fridge"]), (std::vector<std::string>{"Cookie"}));
    EXPECT_EQ(room["Cookie"]["x"], "-895");
    EXPECT_EQ(room["Cookie"]["y"], "-205");
    // The meals and the tidied toy are kept game-wide; no goal has been reached yet.
    EXPECT_EQ(Pairs(first.at("m_records")), (Record{{"kitty_fed", "2"}, {"toys_tidied", "1"}}));
    EXPECT_TRUE(Pairs(first.at("m_processedRecords")).empty());
    // The rate prompt counted the start in the menu and the way into the room; the way home is counted
    // after the room has saved, and the menu writes nothing.
    EXPECT_EQ(ReadJson(data / "ratedata.txt").at("m_counter"), 2);

    ASSERT_EQ(Visit(data, "relaunch.json", 360, root / "visit2.png", root / "visit2.log"), 0)
        << ReadWholeFile(root / "visit2.log");
    const nlohmann::json second = ReadJson(data / "kvodata.txt");
    ASSERT_FALSE(second.is_discarded());
    std::map<std::string, Record> again = RoomObjects(second);
    // Everything the first visit left is where it was: loaded, untouched, saved again as it came.
    for (const char* id : {"PartyHat", "BlockRed", "Car", "Cookie", "Teddy", "Fridge"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(again[id], room[id]);
    }
    // The two new meals were of the apple again, the cookie still out; the game-wide count goes on.
    EXPECT_EQ(Pairs(second.at("m_records")), (Record{{"kitty_fed", "4"}, {"toys_tidied", "1"}}));
    // The kitten's own count of meals starts at every visit: two meals now are not the three that fill it,
    // so nothing more reached the rate prompt than the start and the way in. Had the count of the first
    // visit gone on, this visit's first meal would have filled the kitten and counted one moment more.
    EXPECT_EQ(ReadJson(data / "ratedata.txt").at("m_counter"), 4);

    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace
