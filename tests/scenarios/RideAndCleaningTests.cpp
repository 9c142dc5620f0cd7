#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct RidePark {
    const char* Scene;
    const char* Garbage; // the first piece of garbage of the park, as [x, z]
};

class RideAndCleaning : public ::testing::TestWithParam<RidePark> {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zoo-ride-" + std::string(GetParam().Scene) + "-" +
                                           std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays the park headless for `seconds` with the script and returns the runtime part of the snapshot.
    nlohmann::json Play(const std::string& script, double seconds, const std::string& extra = "",
                        bool keepSave = false) {
        std::ofstream(dir / "script.jsonl") << script;
        const fs::path save = dir / "save";
        if (!keepSave) fs::remove_all(save);
        const std::string command =
            std::string(ZOO_BINARY_PATH) + " --headless" + (keepSave ? "" : " --new-game") +
            " --seed 4 --scene " + GetParam().Scene + " --seconds " + std::to_string(seconds) +
            " --save-dir " + save.string() + " --state-out " + (dir / "state.json").string() + " " + extra +
            (script.empty() ? "" : " --input-script " + (dir / "script.jsonl").string()) + " > " +
            (dir / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream out(dir / "out.txt");
        std::stringstream text;
        text << out.rdbuf();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str();
        std::ifstream in(dir / "state.json");
        return nlohmann::json::parse(in)["runtime"];
    }

    // A copy of the content whose queue opens with the ride stand, so a new game can buy it at once.
    std::string RideFirstContent() {
        const fs::path content = dir / "content";
        fs::remove_all(content);
        fs::copy(ZOO_CONTENT_DIR, content, fs::copy_options::recursive);
        const fs::path loopFile = content / GetParam().Scene / "GameLoop.json";
        nlohmann::json loop = nlohmann::json::parse(std::ifstream(loopFile));
        nlohmann::json queue = nlohmann::json::array({"Transport"});
        for (const auto& t : loop["TargetsQueue"])
            if (t != "Transport") queue.push_back(t);
        loop["TargetsQueue"] = queue;
        std::ofstream(loopFile) << loop.dump(2);
        return "--content " + content.string();
    }
};

// The keeper buys the ride stand, mounts, rides off north and is left at the end of the ride time; the
// mount runs home and the stand rests.
TEST_P(RideAndCleaning, AFullRideInThePark) {
    const std::string script = "{\"at\": 0.5, \"walkTo\": \"BuyZone.Transport\"}\n"
                               "{\"at\": 11.0, \"stick\": [0, 1]}\n"
                               "{\"at\": 12.5, \"stick\": [0, 0]}\n";
    const std::string content = RideFirstContent();
    const nlohmann::json closed = Play("", 1, content);
    EXPECT_TRUE(closed["ride"].is_null()) << "the stand is closed until bought: " << closed.dump();
    const nlohmann::json riding = Play(script, 14, content);
    EXPECT_TRUE(riding["ride"]["riding"].get<bool>()) << riding.dump();
    EXPECT_GT(riding["ride"]["secondsLeft"].get<double>(), 5.0);
    EXPECT_EQ(riding["camera"]["state"], "Ride");
    EXPECT_GT(riding["hero"]["position"][2].get<double>(), -22.0) << "he rode off north";

    const nlohmann::json after = Play(script, 44, content);
    EXPECT_FALSE(after["ride"]["riding"].get<bool>()) << after.dump();
    EXPECT_TRUE(after["ride"]["cooldown"].get<bool>()) << "the mount is home and the stand rests";
    EXPECT_EQ(after["camera"]["state"], "Follow");
}

// With the tool from its stand the keeper cleans the garbage he walks onto (the autoplayer's side of it
// is in SideActivitiesTests).
TEST_P(RideAndCleaning, CleaningWithTheToolFromItsStand) {
    const std::string script = std::string("{\"at\": 0.5, \"walkTo\": \"ToolStand\"}\n") +
                               "{\"at\": 14.0, \"walkTo\": " + GetParam().Garbage + "}\n";
    const nlohmann::json start = Play("", 1);
    const int lying = start["garbage"]["lying"].get<int>();
    ASSERT_GT(lying, 1);
    const nlohmann::json cleaned = Play(script, 30);
    EXPECT_TRUE(cleaned["garbage"]["keeperHasTool"].get<bool>()) << cleaned.dump();
    EXPECT_FALSE(cleaned["garbage"]["toolOnStand"].get<bool>());
    EXPECT_EQ(cleaned["garbage"]["lying"].get<int>(), lying - 1);

    // The autoplayer plays the target queue first (here only the opening steps: room, catching, settling,
    // the first customer and cash), then cleans.
    const std::string opening =
        scenario::ContentWithQueue(dir, GetParam().Scene, scenario::OpeningTargets(GetParam().Scene, 5));
    const nlohmann::json autoplay = Play("", 160, "--autoplay " + opening);
    EXPECT_LT(autoplay["garbage"]["lying"].get<int>(), lying - 1) << autoplay.dump();
}

INSTANTIATE_TEST_SUITE_P(BothParks, RideAndCleaning,
                         ::testing::Values(RidePark{"Game", "[-3.3, -4]"},
                                           RidePark{"GameDinosaurs", "[-4.8, -2]"}),
                         [](const auto& info) { return std::string(info.param.Scene); });

} // namespace
