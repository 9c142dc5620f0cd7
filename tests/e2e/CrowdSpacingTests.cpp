// Ten minutes of each park played by the autoplayer: the bodies that keep apart (the keeper, his line and
// the animals in their rooms) never sink into each other. The program looks once a
// second of game time and reports the deepest overlap it saw in --state-out's runtime.
#include "e2e/PlayedProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kPlaySeconds = 10 * 60;
// Overlap is measured as a part of the smaller body's radius.
constexpr double kMostOverlap = 0.10;

struct Park {
    const char* Name;
    int Seed;
};

class CrowdSpacing : public ::testing::TestWithParam<Park> {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zoo-crowd-" + std::string(GetParam().Name) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
};

TEST_P(CrowdSpacing, NoTwoWalkingBodiesOverlapByMoreThanATenthOfARadius) {
    const fs::path state = dir / "state.json", out = dir / "out.txt";
    const std::string args = e2e::PlayedProgram() + " --headless --new-game --autoplay --seconds " +
                             std::to_string(kPlaySeconds) + " --seed " + std::to_string(GetParam().Seed) +
                             " --scene " + GetParam().Name + " --save-dir " + (dir / "save").string() +
                             " --state-out " + state.string();
    const int status = std::system((args + " > " + out.string() + " 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args;

    std::ifstream in(state);
    const json crowd = json::parse(in)["runtime"]["crowd"];
    ASSERT_TRUE(crowd.is_object()) << crowd.dump();
    // Every second was looked at, with the park full of walkers by then.
    EXPECT_GE(crowd["samples"].get<int>(), kPlaySeconds - 1) << crowd.dump();
    EXPECT_GE(crowd["mostBodies"].get<int>(), 8) << crowd.dump(); // the keeper, his line, the rooms' animals
    EXPECT_EQ(crowd["deepSamples"].get<int>(), 0) << crowd.dump();
    EXPECT_LE(crowd["deepest"].get<double>(), kMostOverlap) << crowd.dump();
}

INSTANTIATE_TEST_SUITE_P(BothParks, CrowdSpacing,
                         ::testing::Values(Park{"Game", 1}, Park{"GameDinosaurs", 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
