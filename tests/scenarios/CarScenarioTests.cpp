// The visitors' car in a real park: a game whose queue opens with the car's watching room reaches the
// car's step, the autoplayer calls the car from its button, the step passes with the call and both first
// times are saved; after a restart the keeper calls it again on foot and it drives up to its stop; and the
// settled animals leave garbage before their rooms.
#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using scenario::Outcome;
using scenario::ReadJson;
using scenario::RunProgram;
using scenario::TempFolder;

struct CarPark {
    const char* Scene;
    const char* CarRoom;   // the watching room the call button stands beside
    const char* FirstRoom; // the park's first room, bought after the car's step
};

class CarInThePark : public ::testing::TestWithParam<CarPark> {
protected:
    // A copy of the content whose queue buys the car's room first with money to spare, marks it a
    // watching room, and has the animals leave garbage within seconds.
    std::string CarFirstContent(const fs::path& dir) {
        const CarPark& p = GetParam();
        const fs::path content = dir / "content";
        fs::copy(ZOO_CONTENT_DIR, content, fs::copy_options::recursive);
        const fs::path park = content / p.Scene;
        nlohmann::json loop = ReadJson(park / "GameLoop.json");
        loop["TargetsQueue"] = nlohmann::json::array({p.CarRoom, "CatchAnimal", "ShowBus", p.FirstRoom});
        std::ofstream(park / "GameLoop.json") << loop.dump(2);
        nlohmann::json money = ReadJson(park / "Money.json");
        for (auto& c : money["Currencies"])
            if (c["Type"] == "Dollar") c["StartAmount"] = 2000;
        std::ofstream(park / "Money.json") << money.dump(2);
        nlohmann::json rooms = ReadJson(park / "Rooms.json");
        for (auto& r : rooms["Rooms"])
            if (r["RoomType"] == p.CarRoom) r["Watching"] = true;
        std::ofstream(park / "Rooms.json") << rooms.dump(1);
        nlohmann::json activities = ReadJson(content / "Shared" / "Activities.json");
        activities["Cleaning"]["AnimalGarbageDelay"] = {3, 5};
        std::ofstream(content / "Shared" / "Activities.json") << activities.dump(2);
        return " --content " + content.string();
    }
};

TEST_P(CarInThePark, TheAutoplayerCallsTheCarAtItsStepAndTheKeeperAgainAfterARestart) {
    const CarPark& p = GetParam();
    TempFolder tmp(std::string("car-") + p.Scene);
    const std::string park = std::string(" --scene ") + p.Scene + " --headless --seed 3 --save-dir " +
                             (tmp.Path / "save").string() + CarFirstContent(tmp.Path);
    const Outcome played = RunProgram("--new-game --autoplay --until-finished --seconds 150" + park +
                                      " --state-out " + (tmp.Path / "played.json").string() +
                                      " --events-out " + (tmp.Path / "events.jsonl").string());
    ASSERT_EQ(played.code, 0) << "the short queue is finished: " << played.output;
    const nlohmann::json state = ReadJson(tmp.Path / "played.json");
    EXPECT_EQ(state["save"]["show_car"], true) << state["save"].dump();
    EXPECT_EQ(state["save"]["car_call_btn_used"], true);
    ASSERT_TRUE(state["runtime"]["car"].is_object()) << state["runtime"].dump();
    EXPECT_TRUE(state["runtime"]["car"]["button"].is_object())
        << "the button stands by the room with animals";

    // The car's step is passed by the call, long before it would give up waiting.
    double shown = -1, passed = -1;
    std::ifstream events(tmp.Path / "events.jsonl");
    for (std::string line; std::getline(events, line);) {
        const nlohmann::json e = nlohmann::json::parse(line);
        if (e["type"] != "design") continue;
        if (e["name"] == "New_target_show_bus") shown = e["time"];
        if (e["name"] == "Passed_target_show_bus") passed = e["time"];
    }
    ASSERT_GE(shown, 0.0);
    ASSERT_GT(passed, shown);
    EXPECT_LT(passed - shown, 40.0) << "passed by the call, not by the step's time-out";

    // Restarted: the button and the stop are places of the park; the keeper walks onto the button and the
    // car comes to its stop, its first showing long done.
    const Outcome places = RunProgram("--frames 30 --list-places" + park);
    ASSERT_EQ(places.code, 0) << places.output;
    EXPECT_NE(places.output.find("CarCallButton "), std::string::npos) << places.output;
    EXPECT_NE(places.output.find("CarStop "), std::string::npos);
    std::ofstream(tmp.Path / "script.jsonl") << "{\"at\": 0.5, \"walkTo\": \"CarCallButton\"}\n";
    const Outcome again =
        RunProgram("--seconds 20" + park + " --input-script " + (tmp.Path / "script.jsonl").string() +
                   " --state-out " + (tmp.Path / "again.json").string());
    ASSERT_EQ(again.code, 0) << again.output;
    const nlohmann::json after = ReadJson(tmp.Path / "again.json")["runtime"];
    EXPECT_TRUE(after["car"]["button"]["cooldown"].get<bool>()) << after.dump();
    const std::string car = after["car"]["state"];
    EXPECT_TRUE(car == "drivingToStop" || car == "stopped") << "called on foot a few seconds ago: " << car;
    EXPECT_EQ(after["camera"]["state"], "Follow");

    // The settled animals have left one piece before each of their rooms besides the garbage lying about:
    // the watching room keeps its animals, so there is always its piece.
    const Outcome bare = RunProgram("--frames 2 --state-out " + (tmp.Path / "bare.json").string() + park);
    ASSERT_EQ(bare.code, 0) << bare.output;
    const int lying = ReadJson(tmp.Path / "bare.json")["runtime"]["garbage"]["lying"];
    const int rooms = static_cast<int>(after["rooms"].size());
    EXPECT_GE(after["garbage"]["lying"].get<int>(), lying + 1) << after["garbage"].dump();
    EXPECT_LE(after["garbage"]["lying"].get<int>(), lying + rooms) << "one piece a room at most";
}

INSTANTIATE_TEST_SUITE_P(BothParks, CarInThePark,
                         ::testing::Values(CarPark{"Game", "FlamingoRoom", "FoxRoom"},
                                           CarPark{"GameDinosaurs", "TriceraptosRoom", "ParasaurRoom"}),
                         [](const auto& info) { return std::string(info.param.Scene); });

} // namespace
