/*
 * Runs the built program as a separate process and judges it by its exit code, its output and the
 * files it writes. One test lists a park's named places and then has an input script walk the
 * keeper to one of them; the others provoke a script error and a run that ends before its goal.
 * Each test works in a folder of its own, which holds the save, the script and the state file.
 */
#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using scenario::KeptFolder;
using scenario::Outcome;
using scenario::RunProgramIn;

// Reads triples of a name and two numbers, such as "MenuSpot 3 -4", separated by any white space.
// Reading ends at the first text that does not fit, so names must not contain spaces, and a
// repeated name keeps its last position.
std::map<std::string, std::pair<double, double>> Places(const std::string& output) {
    std::map<std::string, std::pair<double, double>> places;
    std::istringstream in(output);
    std::string name;
    double x = 0, z = 0;
    while (in >> name >> x >> z)
        places[name] = {x, z};
    return places;
}

class ParkPlaces : public ::testing::TestWithParam<const char*> {};

// Every park names its fixed places; a script walks the keeper to one of them by name, along the paths.
TEST_P(ParkPlaces, ListedPlacesCanBeWalkedToByName) {
    const fs::path dir = KeptFolder(std::string("places-") + GetParam());
    const Outcome list = RunProgramIn(
        std::string("--scene ") + GetParam() + " --list-places --save-dir " + (dir / "save").string(), dir);
    ASSERT_EQ(list.code, 0) << list.output;
    const auto places = Places(list.output);
    for (const char* expected : {"Cashier", "Cashier.TransferZone", "MenuSpot", "TransportStand"})
        EXPECT_TRUE(places.count(expected)) << expected << " missing in:\n" << list.output;
    // Where each room will stand is named from the start, and the first room is for sale at its place.
    const std::string first = std::string(GetParam()) == "Game" ? "FoxRoom" : "ParasaurRoom";
    for (const std::string& expected :
         {"RoomPlace." + first, "BuyZone." + first, std::string("Wing.MainRoom")})
        EXPECT_TRUE(places.count(expected)) << expected << " missing in:\n" << list.output;
    // The expectations above do not stop the test, and at() would throw for a missing name.
    if (places.count("RoomPlace." + first) && places.count("BuyZone." + first)) {
        const auto [rx, rz] = places.at("RoomPlace." + first);
        const auto [bx, bz] = places.at("BuyZone." + first);
        EXPECT_LT(std::hypot(rx - bx, rz - bz), 0.1) << "the room is sold where it will stand";
    }
    // Fatal, unlike the checks above, because the walk and the final comparison both need this
    // place.
    ASSERT_TRUE(places.count("MenuSpot"));

    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the program reads it.
    std::ofstream(dir / "walk.jsonl") << "{\"at\": 0.5, \"walkTo\": \"MenuSpot\"}\n";
    // The walk is ordered at 0.5 s, which leaves the keeper 24.5 of the 25 seconds to arrive.
    const Outcome walk = RunProgramIn(
        std::string("--headless --scene ") + GetParam() + " --new-game --seed 2 --seconds 25 --save-dir " +
            (dir / "save").string() + " --input-script " + (dir / "walk.jsonl").string() + " --state-out " +
            (dir / "state.json").string(),
        dir);
    ASSERT_EQ(walk.code, 0) << walk.output;
    std::ifstream in(dir / "state.json");
    const nlohmann::json state = nlohmann::json::parse(in);
    const nlohmann::json& p = state["runtime"]["hero"]["position"];
    const auto [mx, mz] = places.at("MenuSpot");
    // Compares on the ground plane: elements 0 and 2 of the position are x and z, and the height
    // is left out.
    EXPECT_LT(std::hypot(p[0].get<double>() - mx, p[2].get<double>() - mz), 0.8) << state.dump();
    // Reached unless an ASSERT has ended the test, so a fatal failure leaves the files in place to
    // look at.
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(BothParks, ParkPlaces, ::testing::Values("Game", "GameDinosaurs"));

TEST(WalkTo, AnUnknownPlaceIsAnInputScriptErrorWithFileAndLine) {
    const fs::path dir = KeptFolder("walk-unknown");
    // The header takes up the first line, so the expected ":2:" also shows that comment lines are
    // counted.
    std::ofstream(dir / "walk.jsonl") << "# header\n{\"at\": 0.2, \"walkTo\": \"Nowhere.Land\"}\n";
    const Outcome run =
        RunProgramIn("--headless --scene Game --new-game --seconds 5 --save-dir " + (dir / "save").string() +
                         " --input-script " + (dir / "walk.jsonl").string(),
                     dir);
    // A faulty script ends with 2, while the run that only runs out of time below ends with 1, so
    // a caller can tell the two apart.
    EXPECT_EQ(run.code, 2);
    // The whole output is compared, so the program may print nothing besides this message.
    EXPECT_EQ(run.output,
              "zoo: input script " + (dir / "walk.jsonl").string() +
                  ":2: no place named \"Nowhere.Land\" in this park (zoo --list-places lists them)\n");
    fs::remove_all(dir);
}

TEST(Autoplay, RunningOutOfTimeBeforeTheEndSaysWhereTheRunStoodAndExitsOne) {
    const fs::path dir = KeptFolder("autoplay-timeout");
    const Outcome run =
        RunProgramIn("--headless --scene Game --new-game --seed 4 --autoplay --until-finished --seconds 1 "
                     "--save-dir " +
                         (dir / "save").string(),
                     dir);
    EXPECT_EQ(run.code, 1) << run.output;
    // Only the fixed parts of the message are searched for, so the test does not depend on which
    // target or activity the run had reached.
    EXPECT_NE(run.output.find("zoo: time is up before the target queue was finished: current target "),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("; autoplayer: "), std::string::npos) << run.output;
    fs::remove_all(dir);
}

} // namespace
