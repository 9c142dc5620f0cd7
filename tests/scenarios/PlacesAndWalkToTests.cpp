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

struct RunResult {
    int Code = -1;
    std::string Output;
};

RunResult Zoo(const std::string& args, const fs::path& dir) {
    const std::string command =
        std::string(ZOO_BINARY_PATH) + " " + args + " > " + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    RunResult r;
    r.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dir / "out.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    r.Output = ss.str();
    return r;
}

fs::path TempDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() /
                         ("zoo-" + name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::map<std::string, std::pair<double, double>> Places(const std::string& output) {
    std::map<std::string, std::pair<double, double>> places;
    std::istringstream in(output);
    std::string name;
    double x = 0, z = 0;
    while (in >> name >> x >> z) places[name] = {x, z};
    return places;
}

class ParkPlaces : public ::testing::TestWithParam<const char*> {};

// Every park names its fixed places; a script walks the keeper to one of them by name, along the paths.
TEST_P(ParkPlaces, ListedPlacesCanBeWalkedToByName) {
    const fs::path dir = TempDir(std::string("places-") + GetParam());
    const RunResult list = Zoo(std::string("--scene ") + GetParam() + " --list-places --save-dir " +
                             (dir / "save").string(),
                         dir);
    ASSERT_EQ(list.Code, 0) << list.Output;
    const auto places = Places(list.Output);
    for (const char* expected : {"Cashier", "Cashier.TransferZone", "MenuSpot", "TransportStand"})
        EXPECT_TRUE(places.count(expected)) << expected << " missing in:\n" << list.Output;
    ASSERT_TRUE(places.count("MenuSpot"));

    std::ofstream(dir / "walk.jsonl") << "{\"at\": 0.5, \"walkTo\": \"MenuSpot\"}\n";
    const RunResult walk = Zoo(std::string("--headless --scene ") + GetParam() +
                             " --new-game --seed 2 --seconds 25 --save-dir " + (dir / "save").string() +
                             " --input-script " + (dir / "walk.jsonl").string() + " --state-out " +
                             (dir / "state.json").string(),
                         dir);
    ASSERT_EQ(walk.Code, 0) << walk.Output;
    std::ifstream in(dir / "state.json");
    const nlohmann::json state = nlohmann::json::parse(in);
    const nlohmann::json& p = state["runtime"]["hero"]["position"];
    const auto [mx, mz] = places.at("MenuSpot");
    EXPECT_LT(std::hypot(p[0].get<double>() - mx, p[2].get<double>() - mz), 0.8) << state.dump();
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(BothParks, ParkPlaces, ::testing::Values("Game", "GameDinosaurs"));

TEST(WalkTo, AnUnknownPlaceIsAnInputScriptErrorWithFileAndLine) {
    const fs::path dir = TempDir("walk-unknown");
    std::ofstream(dir / "walk.jsonl") << "# header\n{\"at\": 0.2, \"walkTo\": \"Nowhere.Land\"}\n";
    const RunResult run = Zoo("--headless --scene Game --new-game --seconds 5 --save-dir " + (dir / "save").string() +
                            " --input-script " + (dir / "walk.jsonl").string(),
                        dir);
    EXPECT_EQ(run.Code, 2);
    EXPECT_EQ(run.Output, "zoo: input script " + (dir / "walk.jsonl").string() +
                              ":2: no place named \"Nowhere.Land\" in this park (zoo --list-places lists them)\n");
    fs::remove_all(dir);
}

TEST(Autoplay, RunningOutOfTimeBeforeTheEndSaysWhereTheRunStoodAndExitsOne) {
    const fs::path dir = TempDir("autoplay-timeout");
    const RunResult run = Zoo("--headless --scene Game --new-game --seed 4 --autoplay --until-finished --seconds 1 "
                              "--save-dir " + (dir / "save").string(),
                              dir);
    EXPECT_EQ(run.Code, 1) << run.Output;
    EXPECT_NE(run.Output.find("zoo: time is up before the target queue was finished: current target "),
              std::string::npos)
        << run.Output;
    EXPECT_NE(run.Output.find("; autoplayer: "), std::string::npos) << run.Output;
    fs::remove_all(dir);
}

} // namespace
