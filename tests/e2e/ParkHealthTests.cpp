// Each park played headless by the autoplayer to the end of its queue and on for half an hour: the park's
// own life goes on. No worker stands still while it has work, every bought room gets its animals soon
// (shiny ones included), a room whose wing has a catcher never stays empty for long, and the finished park
// keeps earning.
#include "e2e/PlayedProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The parks finish in 25 to 30 minutes; 35 leave room, then 30 more. A whole park under the sanitizers
// takes minutes, so no longer than that.
constexpr int kPlaySeconds = 65 * 60;
constexpr double kAfterFinish = 30 * 60;

struct Park {
    const char* Name;
    int Seed;
};

class ParkHealth : public ::testing::TestWithParam<Park> {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zoo-health-" + std::string(GetParam().Name) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir); // a failed run keeps its files to be looked at
    }
};

TEST_P(ParkHealth, TheFinishedParkLivesOnItsOwn) {
    const fs::path events = dir / "events.jsonl", state = dir / "state.json", out = dir / "out.txt";
    const std::string args = e2e::PlayedProgram() + " --headless --new-game --autoplay --seconds " +
                             std::to_string(kPlaySeconds) + " --seed " + std::to_string(GetParam().Seed) +
                             " --scene " + GetParam().Name + " --save-dir " + (dir / "save").string() +
                             " --events-out " + events.string() + " --state-out " + state.string();
    const int status = std::system((args + " > " + out.string() + " 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args;

    // The finish, and every rise of the wallet after it.
    double finishedAt = -1;
    std::vector<double> earned;
    long long last = -1;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        const json e = json::parse(line);
        const std::string name = e.value("name", "");
        if (e["type"] == "progression" && e.value("status", "") == "TargetPassed") finishedAt = e["time"];
        const std::string money = "Total_money_Dollar_";
        if (e["type"] == "design" && name.rfind(money, 0) == 0) {
            const long long amount = std::stoll(name.substr(money.size()));
            if (last >= 0 && amount > last) earned.push_back(e["time"].get<double>());
            last = amount;
        }
    }
    ASSERT_GT(finishedAt, 0);
    ASSERT_LE(finishedAt, kPlaySeconds - kAfterFinish) << "the queue took too long to leave half an hour";
    for (double from = finishedAt; from + 600 <= kPlaySeconds; from += 600) {
        int n = 0;
        for (double t : earned)
            n += t >= from && t < from + 600 ? 1 : 0;
        EXPECT_GT(n, 0) << "nothing earned from " << from << " s to " << from + 600 << " s";
    }

    std::ifstream stateIn(state);
    const json health = json::parse(stateIn)["runtime"]["health"];
    ASSERT_TRUE(health.is_object()) << health.dump();
    ASSERT_EQ(health["workers"].size(), 4u) << "three catchers and the cashier: " << health.dump();
    // Nobody (worker, visitor or animal) spent over two minutes stuck in one state with work to do, at any
    // time of the run.
    EXPECT_TRUE(health["stuckEver"].empty()) << health["stuckEver"].dump();
    EXPECT_TRUE(health["stuck"].empty()) << health["stuck"].dump();
    for (const json& w : health["workers"])
        EXPECT_LT(w["secondsSinceLastJob"].get<double>(), 300) << w.dump();
    // Every bought room, the rare animals' room included, held an animal within five minutes of its
    // purchase, and once its wing had a catcher it never stood empty for more than three.
    ASSERT_GT(health["rooms"].size(), 5u);
    for (const auto& [room, r] : health["rooms"].items()) {
        ASSERT_TRUE(r["firstAnimalAfter"].is_number()) << room << " never held an animal";
        EXPECT_LE(r["firstAnimalAfter"].get<double>(), 5 * 60) << room;
        EXPECT_LE(r["longestEmptyWithCatcher"].get<double>(), 3 * 60) << room;
        EXPECT_GT(r["capacity"].get<int>(), 0) << room;
    }
    EXPECT_TRUE(health["rooms"].contains("PokemonRoom")) << health["rooms"].dump();
    // Every shiny spawner placed some: the rare kinds do come.
    int shiny = 0;
    for (const auto& [name, placed] : health["spawners"].items())
        if (name.find("Shiny") != std::string::npos) {
            ++shiny;
            EXPECT_GT(placed.get<int>(), 0) << name;
        }
    EXPECT_GE(shiny, 2);
}

INSTANTIATE_TEST_SUITE_P(BothParks, ParkHealth, ::testing::Values(Park{"Game", 3}, Park{"GameDinosaurs", 3}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
