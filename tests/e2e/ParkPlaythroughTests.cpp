// Each park played headless by the autoplayer from a new game to the end of its target queue, as a player
// would: the targets come in the order the park's queue gives, the wallet never goes below zero, and the
// finished park starts again finished, with its rooms as they were left.
#include "e2e/PlayedProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Game time allowed for a whole park; the economy aims at 25 to 45 minutes.
constexpr int kPlaythroughSeconds = 60 * 60;

struct Playthrough {
    const char* Park;
    int Seed;
};

// The test's name in CTest carries this, so it stays the same from run to run.
void PrintTo(const Playthrough& p, std::ostream* os) {
    *os << p.Park << " seed " << p.Seed;
}

std::string Name(const ::testing::TestParamInfo<Playthrough>& info) {
    return std::string(info.param.Park) + "Seed" + std::to_string(info.param.Seed);
}

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

std::vector<json> ReadLines(const fs::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(json::parse(line));
    return out;
}

struct Outcome {
    int Code = -1;
    std::string Output;
};

Outcome Zoo(const std::string& args, const fs::path& dir) {
    const fs::path out = dir / "out.txt";
    const int status =
        std::system((e2e::PlayedProgram() + " " + args + " > " + out.string() + " 2>&1").c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// The park's authored queue, as the event titles the game reports.
struct Queue {
    std::vector<std::string> Targets;       ///< titles in queue order
    std::vector<std::string> EarlyPassable; ///< titles that may be passed before their turn
};

Queue ParkQueue(const std::string& park) {
    const fs::path content = ZOO_CONTENT_DIR;
    std::map<std::string, std::string> title;
    const json titles = ReadJson(content / "Shared" / "GameTargetTitles.json");
    for (const json& row : titles["Data"])
        title[row["TargetType"].get<std::string>()] = row["EventTitle"].get<std::string>();
    const json loop = ReadJson(content / park / "GameLoop.json");
    Queue q;
    for (const json& t : loop["TargetsQueue"])
        q.Targets.push_back(title.at(t.get<std::string>()));
    for (const json& t : loop["BeforehandPassableTargets"])
        q.EarlyPassable.push_back(title.at(t.get<std::string>()));
    return q;
}

class ParkPlaythrough : public ::testing::TestWithParam<Playthrough> {
protected:
    fs::path dir;
    void SetUp() override {
        dir =
            fs::temp_directory_path() / ("zoo-e2e-" + std::string(GetParam().Park) + "-" +
                                         std::to_string(GetParam().Seed) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir); // a failed run keeps its files to be looked at
    }
    std::string Park() const { return std::string(" --scene ") + GetParam().Park; }
    std::string Save() const { return " --save-dir " + (dir / "save").string(); }
};

TEST_P(ParkPlaythrough, TheAutoplayerFinishesTheParkInQueueOrderAndItStaysFinished) {
    const Queue queue = ParkQueue(GetParam().Park);
    const Outcome played = Zoo(
        "--headless --new-game --autoplay --until-finished --seconds " + std::to_string(kPlaythroughSeconds) +
            " --seed " + std::to_string(GetParam().Seed) + Park() + Save() + " --events-out " +
            (dir / "events.jsonl").string() + " --state-out " + (dir / "played.json").string(),
        dir);
    ASSERT_EQ(played.Code, 0) << played.Output;

    // The targets, replayed against the queue: each passed target is the current one, or one that may be
    // passed early and still waits in the queue; each new target is the first one still waiting.
    std::vector<std::string> waiting = queue.Targets;
    int finishedEvents = 0;
    double finishedAt = -1;
    for (const json& e : ReadLines(dir / "events.jsonl")) {
        if (e["type"] != "progression") continue;
        const std::string name = e["name"], status = e["status"];
        SCOPED_TRACE(name + " at " + std::to_string(e["time"].get<double>()) + " s");
        if (status == "TargetPassed") {
            const std::string t = name.substr(std::string("Passed_target_").size());
            ASSERT_FALSE(waiting.empty()) << "a target passed after the queue was done";
            ASSERT_EQ(finishedEvents, 0);
            if (t != waiting.front()) {
                EXPECT_NE(std::find(queue.EarlyPassable.begin(), queue.EarlyPassable.end(), t),
                          queue.EarlyPassable.end())
                    << t << " passed before its turn; the current target was " << waiting.front();
                ASSERT_NE(std::find(waiting.begin(), waiting.end(), t), waiting.end())
                    << t << " passed twice";
            }
            waiting.erase(std::find(waiting.begin(), waiting.end(), t));
        } else if (status == "NewTarget") {
            ASSERT_FALSE(waiting.empty());
            EXPECT_EQ(name, "New_target_" + waiting.front());
        } else if (status == "Complete") {
            EXPECT_EQ(name, "Game_loop_finished");
            EXPECT_TRUE(waiting.empty())
                << waiting.size() << " targets still waiting, the first " << waiting.front();
            ++finishedEvents;
            finishedAt = e["time"].get<double>();
        } else if (status == "Money") {
            const std::string amount = name.substr(name.rfind('_') + 1);
            EXPECT_GE(std::stoll(amount), 0) << "the wallet went below zero";
        }
    }
    EXPECT_EQ(finishedEvents, 1);
    EXPECT_TRUE(waiting.empty());
    // The economy's promise: a park takes 25 to 45 minutes of play.
    EXPECT_GE(finishedAt, 25 * 60.0);
    EXPECT_LE(finishedAt, 45 * 60.0);

    // A restart on the finished save: the loop stays finished, no target comes back, the rooms are as left.
    const json finished = ReadJson(dir / "played.json");
    const Outcome again = Zoo("--headless --frames 2 --seed " + std::to_string(GetParam().Seed + 100) +
                                  Park() + Save() + " --events-out " + (dir / "again.jsonl").string() +
                                  " --state-out " + (dir / "again.json").string(),
                              dir);
    ASSERT_EQ(again.Code, 0) << again.Output;
    const json restarted = ReadJson(dir / "again.json");
    EXPECT_EQ(restarted["runtime"]["currentTarget"], "None");
    for (const json& e : ReadLines(dir / "again.jsonl"))
        EXPECT_EQ(e["name"].get<std::string>().find("_target_"), std::string::npos) << e.dump();
    const json& before = finished["runtime"]["rooms"];
    const json& after = restarted["runtime"]["rooms"];
    EXPECT_EQ(after.size(), before.size()) << after.dump();
    for (const auto& [room, state] : before.items()) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(after.contains(room)) << after.dump();
        EXPECT_EQ(after[room]["size"], state["size"]);
        // What the room saved comes back: an animal a customer was still carrying to the desk is the room's
        // again, as it was not paid for.
        for (const auto& [kind, count] : state["animals"].items()) {
            EXPECT_EQ(after[room]["animals"][kind], finished["save"].value(room + "_animals_" + kind, 0))
                << kind;
        }
    }
    EXPECT_EQ(restarted["runtime"]["wings"], finished["runtime"]["wings"]);
    // Everything the finished run saved reads back the same (but the wall-clock record of when the game
    // last ran, which the restart moves on by the seconds between the two runs).
    for (const auto& [key, value] : finished["save"].items())
        if (key != "LastRunning") {
            EXPECT_EQ(restarted["save"][key], value) << key;
        }
}

INSTANTIATE_TEST_SUITE_P(BothParksTwoSeeds, ParkPlaythrough,
                         ::testing::Values(Playthrough{"Game", 1}, Playthrough{"GameDinosaurs", 1},
                                           Playthrough{"Game", 7}, Playthrough{"GameDinosaurs", 7}),
                         Name);

} // namespace

namespace {

// A person new to the game, as the novice autoplayer plays: late, a little off aim, pausing now and then.
// Its first catch comes within half a minute of being asked for, and it finishes the park within the hour.
class NovicePlaythrough : public ParkPlaythrough {};

TEST_P(NovicePlaythrough, ANoviceCatchesSoonAndFinishesTheParkWithinTheHour) {
    const Outcome played =
        Zoo("--headless --new-game --autoplay novice --until-finished --seconds 3600 --seed " +
                std::to_string(GetParam().Seed) + Park() + Save() + " --events-out " +
                (dir / "events.jsonl").string(),
            dir);
    EXPECT_EQ(played.Code, 0) << played.Output;
    double asked = -1, caught = -1;
    for (const json& e : ReadLines(dir / "events.jsonl")) {
        if (e["type"] != "progression") continue;
        if (e["name"] == "New_target_catch_animal" && asked < 0) asked = e["time"].get<double>();
        if (e["name"] == "Passed_target_catch_animal" && caught < 0) caught = e["time"].get<double>();
    }
    ASSERT_GE(asked, 0);
    ASSERT_GE(caught, asked);
    EXPECT_LE(caught - asked, 30.0);
}

INSTANTIATE_TEST_SUITE_P(OneSeedEachPark, NovicePlaythrough,
                         ::testing::Values(Playthrough{"Game", 1}, Playthrough{"GameDinosaurs", 3}), Name);

} // namespace
