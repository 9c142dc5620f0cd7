/*
 * Launches the built program as a separate process, feeds it a stick script and checks where the
 * keeper ends up. Script, save, log and state snapshot share one temporary folder, which is
 * cleared before the run and removed after it. The expected place is worked out from the spawn and
 * move speed in the content, so retuning those moves the expectation too.
 */
#include "content/ParkContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The program itself, headless, fed a stick script; the keeper's place comes back through --state-out.
TEST(KeeperProgram, AScriptedStickMovesTheKeeperAndTheStateSnapshotShowsWhere) {
    const fs::path dir =
        fs::temp_directory_path() /
        ("zoo-keeper-program-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the program is launched to read it.
    std::ofstream(dir / "stick.jsonl")
        << "{\"at\": 0.5, \"stick\": [1, 0]}\n{\"at\": 2.5, \"stick\": [0, 0]}\n";
    const std::string command = std::string(ZOO_BINARY_PATH) +
                                " --headless --scene Game --new-game --seed 3" + " --seconds 3 --save-dir " +
                                (dir / "save").string() + " --input-script " +
                                (dir / "stick.jsonl").string() + " --state-out " +
                                (dir / "state.json").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream in(dir / "state.json");
    const nlohmann::json state = nlohmann::json::parse(in);
    const nlohmann::json& hero = state["runtime"]["hero"];
    ASSERT_TRUE(hero["position"].is_array()) << state.dump();
    ASSERT_EQ(hero["position"].size(), 3u);
    // Two seconds of full stick to the right, from the spawn.
    std::string error;
    const auto content = content::ParkContent::Read(ZOO_CONTENT_DIR, &error);
    ASSERT_NE(content, nullptr) << error;
    const auto spawn = content->Game.HeroSpawn;
    // The stick is pushed at 0.5 and let go at 2.5, which gives 2.0 seconds of walking. The run
    // lasts 3 seconds, so he has half a second to stop before the snapshot. At a speed of 5, for
    // example, he should stand 10 units right of the spawn, give or take 0.2.
    EXPECT_NEAR(hero["position"][0].get<double>(), spawn.x + 2.0 * content->HeroMovement.MoveSpeed, 0.2);
    EXPECT_NEAR(hero["position"][1].get<double>(), 0.0, 0.02);
    EXPECT_NEAR(hero["position"][2].get<double>(), spawn.z, 0.02);
    EXPECT_EQ(hero["state"], "Free");
    fs::remove_all(dir);
}

} // namespace
