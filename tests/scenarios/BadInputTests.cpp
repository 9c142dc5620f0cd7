// Bad content, bad output paths and saves the program cannot use, as a user meets them: one line, code 2,
// and the save untouched.
#include "ProgramRun.h"

#include "app/FrameStepper.h"
#include "content/GameSetup.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/platform/SqliteSaveStore.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Units/HeroCode/Hero.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using scenario::Outcome;
using scenario::RunProgram;
using scenario::TempFolder;

// Rewrites a JSON file in place: the whole tree is parsed, `change` mutates it, and the result
// replaces the old text. The file must already hold valid JSON, since `json::parse` throws on
// anything else.
void EditJson(const fs::path& file, const std::function<void(json&)>& change) {
    json j;
    {
        // The reader lives in its own block so it is closed before the same path is opened again
        // for truncation.
        std::ifstream in(file);
        j = json::parse(in);
    }
    change(j);
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The new
    // text is therefore in the file before a program run reads it.
    std::ofstream(file, std::ios::trunc) << j.dump(2);
}

// Opens in binary mode so the bytes come back unaltered; the newer-save test relies on that when
// it compares a database file before and after a run. A file that cannot be opened yields an empty
// string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Counts newline characters, not pieces of text: "zoo: x\n" gives 1, but "zoo: x" without its
// ending gives 0. Expecting 1 thus also demands that the message is terminated.
std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

// Each case spoils a fresh copy of the content in a single way, runs the real program on it, and
// compares the exit code, the exact first line and the number of lines. A new content rule is
// covered by adding a row to the table; the loop below stays the same.
TEST(BadInput, BadContentIsOneLineAndCodeTwo) {
    TempFolder tmp("bad-content");
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil; ///< given the copied content folder
        const char* line;                           ///< the whole first line after "zoo: "
    };
    // Builds a spoil function that edits one JSON file relative to the copied folder. `file` and
    // `change` are captured by value because the returned lambda is called later, when the
    // parameters of this call no longer exist.
    auto edit = [](const char* file, std::function<void(json&)> change) {
        return [file, change](const fs::path& dir) { EditJson(dir / file, change); };
    };
    const Case cases[] = {
        {"a folder where a file should be",
         [](const fs::path& d) {
             // The file has to go first, because a directory cannot be created under a name that a
             // regular file still holds.
             fs::remove(d / "Shared/Hero.json");
             fs::create_directory(d / "Shared/Hero.json");
         },
         "content Shared/Hero.json: cannot be read: it is a folder, expected a file"},
        {"a pipe where a file should be",
         [](const fs::path& d) {
             fs::remove(d / "Game/park.json");
             // Opening a pipe for reading normally blocks until someone opens it for writing, and
             // nobody does here. The program has to look at the kind of file before opening it, or
             // this case would hang instead of failing.
             ASSERT_EQ(mkfifo((d / "Game/park.json").c_str(), 0600), 0);
         },
         "content Game/park.json: cannot be read: it is not a regular file"},
        {"a number too large to read",
         [](const fs::path& d) {
             // Written as raw text because 1e999 is beyond the range of a double (about 1.8e308).
             // It could not go through `EditJson`, as the library writes a non-finite number as
             // null.
             std::ofstream(d / "Shared/Hero.json", std::ios::trunc) << R"({"MoveSpeed": 1e999})";
         },
         "content Shared/Hero.json: holds a number too large to read (every number must be finite)"},
        {"a huge ground",
         edit("Game/park.json",
              [](json& j) {
                  // Both sides are far above the upper limit of 400 that the expected line names.
                  j["GroundSize"] = {1e9, 1e9};
              }),
         "content Game/park.json: GroundSize: must be from 10 to 400"},
        {"a huge fence",
         edit("GameDinosaurs/park.json",
              [](json& j) {
                  j["Boundary"]["Size"] = {1e6, 1e6};
              }),
         "content GameDinosaurs/park.json: Boundary.Size: must be from 10 to 400"},
        {"a huge wild area",
         edit("Game/park.json",
              [](json& j) {
                  // Unlike the ground, a wild area has no fixed upper limit: the expected line
                  // takes 72 by 72 from the fence of the same park.
                  j["WildAreas"][0]["Size"] = {1e6, 1e6};
              }),
         "content Game/park.json: WildAreas[0].Size: sides must be from 4 to [72, 72] (the park's fence "
         "(Boundary.Size))"},
        {"a wing without area",
         edit("Game/park.json",
              [](json& j) {
                  // Only the first side is out of range; 22 is within 4 to 72. One bad side is
                  // enough to refuse the size.
                  j["Building"]["Wings"][0]["Size"] = {0, 22};
              }),
         "content Game/park.json: Building.Wings[0].Size: sides must be from 4 to [72, 72] (the park's fence "
         "(Boundary.Size))"},
        {"a wing reaching past the fence",
         edit("Game/park.json",
              [](json& j) {
                  // Only the centre moves and the size stays as it was, so the wing passes the
                  // size check and is refused for where it lies.
                  j["Building"]["Wings"][2]["Center"] = {30, 21};
              }),
         "content Game/park.json: Building.Wings[2]: must lie inside the park's fence (Boundary.Size)"},
        {"overlapping wings",
         edit("Game/park.json",
              [](json& j) {
                  // The same wing as in the case before, with x at 10 instead of 30. It now stays
                  // inside the fence but reaches into the main wing, so the overlap is what gets
                  // reported.
                  j["Building"]["Wings"][2]["Center"] = {10, 21};
              }),
         "content Game/park.json: Building.Wings[2]: overlaps the wing \"MainRoom\""},
        {"too many props",
         edit("Game/park.json",
              [](json& j) {
                  j["Props"] = json::array();
                  // Runs from 0 to 1000 inclusive, which makes 1001 props: the smallest count that
                  // breaks the limit of 1000.
                  for (int i = 0; i < 1001; ++i)
                      j["Props"].push_back({{"Kind", "Bush"}, {"Position", {0, 0}}});
              }),
         "content Game/park.json: Props: holds 1001 entries, at most 1000 are allowed"},
        {"a keeper high in the sky",
         edit("Game/park.json",
              [](json& j) {
                  // The order is x, y, z, so the huge value is the height; x and z remain ordinary
                  // ground coordinates.
                  j["Hero"]["Spawn"] = {0, 1e9, -20};
              }),
         "content Game/park.json: Hero.Spawn: height (y) must be from 0 to 5"},
        {"two wild areas of one name",
         edit("Game/park.json", [](json& j) { j["WildAreas"][1]["Name"] = j["WildAreas"][0]["Name"]; }),
         "content Game/park.json: WildAreas[1].Name: \"WestMeadow\" is the name of another area"},
        {"a name with a newline",
         edit("Game/park.json", [](json& j) { j["WildAreas"][0]["Name"] = "West\nMeadow"; }),
         "content Game/park.json: WildAreas[0].Name: must not hold control characters (\"West\\nMeadow\")"},
        {"an unknown target with a newline",
         edit("Game/GameLoop.json", [](json& j) { j["TargetsQueue"][0] = "Fox\nRoom"; }),
         "content Game/GameLoop.json: TargetsQueue[0]: unknown game target \"Fox\\nRoom\""},
        {"a queued target without its goal line",
         edit("GameDinosaurs/Goals.json", [](json& j) { j["Goals"].erase("ShowBus"); }),
         "content GameDinosaurs/Goals.json: Goals: \"ShowBus\" of GameDinosaurs/GameLoop.json has no goal "
         "line"},
        {"a goal line too long for the HUD",
         edit("Game/Goals.json",
              [](json& j) { j["Goals"]["FoxRoom"] = "Build the fox room and then a very long while more"; }),
         "content Game/Goals.json: Goals.FoxRoom: must be at most 32 characters long"},
        {"one title for two targets",
         edit("Shared/GameTargetTitles.json",
              [](json& j) { j["Data"][1]["EventTitle"] = j["Data"][0]["EventTitle"]; }),
         "content Shared/GameTargetTitles.json: Data[1].EventTitle: \"fox_room\" is the title of \"FoxRoom\" "
         "already"},
        {"a room target without its place",
         edit("Game/park.json",
              [](json& j) {
                  // Copies every place except the fox room's into a new array. The queue still
                  // names FoxRoom, which is why the error points at the queue entry in
                  // GameLoop.json and not at the edited park.json.
                  json kept = json::array();
                  for (const json& p : j["RoomPlaces"])
                      if (p["Room"] != "FoxRoom") kept.push_back(p);
                  j["RoomPlaces"] = kept;
              }),
         "content Game/GameLoop.json: TargetsQueue[0]: \"FoxRoom\" needs a place for \"FoxRoom\" in "
         "Game/park.json (RoomPlaces)"},
        {"a room of a closed wing before its wing",
         edit("Game/GameLoop.json",
              [](json& j) {
                  // Dropping the wing's own target moves the entries behind it up by one. The
                  // index 21 in the expected line is therefore the position in the shortened
                  // queue, not in the original file.
                  json kept = json::array();
                  for (const json& t : j["TargetsQueue"])
                      if (t != "BuildingLeftRoom") kept.push_back(t);
                  j["TargetsQueue"] = kept;
              }),
         "content Game/GameLoop.json: TargetsQueue[21]: \"RedPandaRoom\" lies in the LeftRoom wing, so "
         "\"BuildingLeftRoom\" must come before it"},
        {"an extension before its room",
         edit("GameDinosaurs/GameLoop.json",
              [](json& j) {
                  // The new queue starts with the extension, and the loop skips it when copying
                  // the rest. It occurs once, at index 0, with its room somewhere behind it.
                  json moved = json::array({"TriceraptosRoomExtension"});
                  for (const json& t : j["TargetsQueue"])
                      if (t != "TriceraptosRoomExtension") moved.push_back(t);
                  j["TargetsQueue"] = moved;
              }),
         "content GameDinosaurs/GameLoop.json: TargetsQueue[0]: \"TriceraptosRoomExtension\" needs "
         "\"TriceraptosRoom\" before it"},
        {"a wing's catcher fed by an area without one of its rooms' kinds",
         edit("Game/Upgrades.json", [](json& j) { j["Workers"][2]["WildArea"] = "WestMeadow"; }),
         "content Game/Upgrades.json: Workers[2].WildArea: \"WestMeadow\" brings no WhitePanda, which the "
         "WhitePandaRoom of the LeftRoom wing takes (Game/Animals.json)"},
        {"a shiny kind placed outside the area of its room's catcher",
         edit("GameDinosaurs/Animals.json", [](json& j) { j["Shiny"][1]["Area"] = "Swamp"; }),
         "content GameDinosaurs/Upgrades.json: Workers[3].WildArea: \"Jungle\" brings no Squirtle, which the "
         "PokemonRoom of the RightRoom wing takes (GameDinosaurs/Animals.json)"},
        {"a room kind on two translator rows",
         edit("Shared/TypeTranslators.json", [](json& j) { j["Rooms"][1]["RoomType"] = "FoxRoom"; }),
         "content Shared/TypeTranslators.json: Rooms[1]: \"FoxRoom\" has a row already"},
        {"furniture with no model",
         edit("Game/Rooms.json", [](json& j) { j["Rooms"][0]["Sizes"][0]["Props"][0]["Kind"] = "Sofa"; }),
         "content Game/Rooms.json: Rooms[0].Sizes[0].Props[0].Kind: no model \"RoomSofa\" in Shared/Models "
         "for "
         "the furniture \"Sofa\""},
        {"a room piece's model gone",
         [](const fs::path& d) { fs::remove(d / "Shared/Models/RoomGate.json"); },
         "content Shared/Models/RoomGate.json: is missing (every room is built with it)"},
        {"a room's model coloured by a role no room gives",
         edit("Shared/Models/RoomDen.json", [](json& j) { j["Parts"][1]["Color"] = "@Coat"; }),
         "content Shared/Models/RoomDen.json: Parts[1].Color: \"@Coat\" is not a colour role of a room's "
         "furniture (it gives Accent, Fence, Floor)"},
    };
    for (const Case& c : cases) {
        // All cases share the same assertions, so the case name is attached to any failure message
        // raised in this round.
        SCOPED_TRACE(c.name);
        const fs::path dir = tmp.Path / "content";
        // All cases use the same folder. Without this, damage from the previous case would remain,
        // and the copy below would throw on files that already exist, since it is not told to
        // overwrite. In the first round there is nothing to remove, which is no error.
        fs::remove_all(dir);
        fs::copy(ZOO_CONTENT_DIR, dir, fs::copy_options::recursive);
        c.spoil(dir);
        // The frame limit lets a run end by itself if the spoiled content is wrongly accepted; it
        // then shows up as a wrong exit code.
        const Outcome out = RunProgram("--headless --frames 5 --save-dir " + (tmp.Path / "save").string() +
                                       " --content " + dir.string());
        // These are EXPECT checks, so one failing case does not keep the remaining ones from
        // running.
        EXPECT_EQ(out.code, 2) << out.output;
        EXPECT_EQ(out.FirstLine(), std::string("zoo: ") + c.line);
        EXPECT_EQ(Lines(out.output), 1u) << out.output;
    }
}

// The copy differs from the source tree only in where the keeper spawns. Finding the keeper at
// that place in the state file shows that the game was built from the given folder.
TEST(BadInput, TheContentFlagReadsTheTreeFromThere) {
    TempFolder tmp("content-flag");
    const fs::path dir = tmp.Path / "content";
    fs::copy(ZOO_CONTENT_DIR, dir, fs::copy_options::recursive);
    EditJson(dir / "Game/park.json", [](json& j) { j["Hero"]["Spawn"] = {3, 0, -18}; });
    const fs::path state = tmp.Path / "state.json";
    const Outcome out = RunProgram("--headless --frames 10 --save-dir " + (tmp.Path / "save").string() +
                                   " --content " + dir.string() + " --state-out " + state.string());
    // A fatal check, because the state file parsed next is only worth reading after a successful
    // run.
    ASSERT_EQ(out.code, 0) << out.output;
    const json snapshot = json::parse(ReadAll(state));
    // Index 0 is x and index 2 is z; the height at index 1 is not compared. The small tolerance
    // allows for float rounding.
    EXPECT_NEAR(snapshot["runtime"]["hero"]["position"][0].get<double>(), 3.0, 1e-3) << snapshot.dump();
    EXPECT_NEAR(snapshot["runtime"]["hero"]["position"][2].get<double>(), -18.0, 1e-3) << snapshot.dump();
}

// A saved game in progress, then runs whose outputs would overwrite it or cannot be written: each stops
// before the game starts, with one line and code 2, and the save is the same afterwards.
TEST(BadInput, OutputPathsAreCheckedBeforeTheRunAndNeverHitTheSave) {
    TempFolder tmp("outputs");
    const fs::path saveDir = tmp.Path / "save";
    {
        // The store exists only inside this block, so it is gone before the first program run
        // opens the same save.
        std::string error;
        auto store = engine::SqliteSaveStore::Open(saveDir, &error);
        ASSERT_TRUE(store) << error;
        using T = game::GameTargetType;
        // Seeds a game that is past its start: FoxRoom is done, CatchAnimal is current and 321
        // dollars are in hand. The last run of this test looks for the target and the amount
        // again.
        store->SaveEnum(game::GameLoop::CurrentTargetSaveKey, T::CatchAnimal);
        store->SaveEnumList(game::GameLoop::CurrentTargetsQueueSaveKey, std::vector<T>{T::CatchAnimal});
        store->SaveEnumList(game::GameLoop::PassedTargetsSaveKey, std::vector<T>{T::FoxRoom});
        store->Save("MoneyCounterAmountDollar", int32_t{321});
    }
    const std::string base = "--headless --frames 5 --save-dir " + saveDir.string();
    const std::string s = saveDir.string();
    // The folder must exist, or the cases that write into it would be refused for a missing folder
    // instead of the reason they are about.
    fs::create_directories(tmp.Path / "out");
    const std::string o = (tmp.Path / "out").string();
    // SQLite keeps the `-wal` and `-shm` files beside a database, so they are as protected as
    // `save.db` itself. The case with `/../save/./` reaches one of them by a detour: the path must
    // be resolved for the comparison, yet the message repeats it as typed.
    struct Case {
        std::string flags;
        // The full expected line including "zoo: ", unlike the content cases above, where the loop
        // adds that prefix.
        std::string line;
    } cases[] = {
        {"--events-out " + s + "/save.db",
         "zoo: --events-out " + s +
             "/save.db: is the save database or one of its files; choose another file"},
        {"--state-out " + s + "/save.db",
         "zoo: --state-out " + s + "/save.db: is the save database or one of its files; choose another file"},
        {"--events-out " + s + "/save.db-wal",
         "zoo: --events-out " + s +
             "/save.db-wal: is the save database or one of its files; choose another file"},
        {"--state-out " + s + "/../save/./save.db-shm",
         "zoo: --state-out " + s +
             "/../save/./save.db-shm: is the save database or one of its files; choose another file"},
        {"--events-out " + o + "/a.json --state-out " + o + "/a.json",
         "zoo: --state-out " + o + "/a.json: is the same file as --events-out; choose another file"},
        {"--state-out " + o + "/missing/state.json",
         "zoo: --state-out " + o + "/missing/state.json: the folder " + o + "/missing does not exist"},
        {"--state-out " + o, "zoo: --state-out " + o + ": is a folder, expected a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Every case runs against the same save folder, so damage done by any of them would still
        // be there for the final run to find.
        const Outcome out = RunProgram(base + " " + c.flags);
        EXPECT_EQ(out.code, 2);
        EXPECT_EQ(out.FirstLine(), c.line);
        EXPECT_EQ(Lines(out.output), 1u) << out.output;
    }
    // Nor is the content tree written into, the built-in one or a copy given with --content.
    const std::string builtIn = fs::weakly_canonical(ZOO_CONTENT_DIR).string();
    // Aims at a content file that the program reads. The folder was canonicalised beforehand
    // because the expected message names it in resolved form.
    const Outcome intoContent = RunProgram(base + " --events-out " + builtIn + "/Shared/Hero.json");
    EXPECT_EQ(intoContent.code, 2);
    EXPECT_EQ(intoContent.FirstLine(), "zoo: --events-out " + builtIn +
                                           "/Shared/Hero.json: is inside the content folder " + builtIn +
                                           ", which is only read; choose another file");
    // The save holds the game as it was: the next start carries on from it.
    const fs::path state = tmp.Path / "out" / "state.json";
    // The same base flags as the refused runs, now with an output path that is allowed: the folder
    // exists and lies outside both save and content.
    const Outcome ok = RunProgram(base + " --state-out " + state.string());
    ASSERT_EQ(ok.code, 0) << ok.output;
    const json snapshot = json::parse(ReadAll(state));
    EXPECT_EQ(snapshot["runtime"]["currentTarget"], "CatchAnimal") << snapshot.dump();
    EXPECT_EQ(snapshot["save"]["MoneyCounterAmountDollar"], 321) << snapshot.dump();
}

// Builds a save by hand with SQLite itself, because the game's own store would write its own
// format number. The program must refuse it and leave every byte alone.
TEST(BadInput, ASaveOfANewerVersionIsKeptAndNamed) {
    TempFolder tmp("newer-save");
    const fs::path file = tmp.Path / "save.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // `user_version` is an integer that SQLite keeps in the database header for the application's
    // use. Setting it to 7 is what makes the expected message speak of save format 7; the table
    // and its row are otherwise ordinary.
    ASSERT_EQ(sqlite3_exec(
                  db,
                  "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
                  "INSERT INTO kv VALUES ('MoneyCounterAmountDollar', 'int', 5000); PRAGMA user_version = 7;",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the bytes are read, so the snapshot is of a finished file and the program does
    // not meet another open connection.
    sqlite3_close(db);
    const std::string before = ReadAll(file);
    const Outcome out = RunProgram("--headless --frames 5 --save-dir " + tmp.Path.string());
    EXPECT_EQ(out.code, 2);
    EXPECT_EQ(out.FirstLine(),
              "zoo: save file " + file.string() +
                  ": written by a newer version of the game (save format 7, this one reads 1); it "
                  "is left as it is: play it with the newer version");
    EXPECT_EQ(Lines(out.output), 1u) << out.output;
    // Compares the whole file, so a changed header or an upgraded format would be noticed as well
    // as a changed row.
    EXPECT_EQ(ReadAll(file), before);
}

// A window at speed 4 runs four game steps of the shown frame's length per picture: driven by a fixed
// clock, a quarter of the pictures at speed 4 give the very same game as speed 1.
TEST(BadInput, SpeedRunsMoreNormalStepsAndPlaysTheSameGame) {
    // Bundles a world with the services it is given by pointer. Members are destroyed in reverse
    // order, so `world`, declared last, goes first, while the store and joystick still exist. Keep
    // it last.
    struct Run {
        engine::MemorySaveStore store;
        engine::Joystick joystick;
        std::unique_ptr<engine::World> world = std::make_unique<engine::World>(11);
        Run() {
            content::Platform platform;
            platform.SaveStore = &store;
            platform.Joystick = &joystick;
            std::string error;
            EXPECT_TRUE(content::RegisterScenes(*world, platform, &error)) << error;
            content::StartGame(*world);
        }
        // Shown frames of a fixed clock; the stick is pushed forward and to the right after the first second.
        long long Play(double speed, int shownFrames) {
            // Returns the number of game steps made, which differs from the number of shown frames
            // as soon as the speed is not 1.
            app::FrameStepper stepper(speed);
            long long steps = 0;
            for (int f = 0; f < shownFrames; ++f)
                for (int i = stepper.NextFrame(); i > 0; --i, ++steps) {
                    // The push depends on game time and not on the shown frame, so it falls on the
                    // same game step at either speed. Setting the same axes again on later steps
                    // changes nothing.
                    if (world->GetTime().TimeSinceStart() >= 1.0) joystick.SetAxes(0.5f, 1.0f);
                    // The step length is fixed whatever the speed; speed only decides how many
                    // such steps a shown frame makes. 600 steps of 1/60 second make 10 seconds of
                    // play.
                    world->Step(1.0f / 60.0f);
                }
            return steps;
        }
        engine::Vector3 Keeper() {
            const game::Hero* hero = world->Scenes().FindFirstActive<game::Hero>();
            return hero ? hero->GetTransform().Position() : engine::Vector3(1e9f);
        }
    };
    // One world at a time: the services are the run's, not the world's.
    auto play = [](double speed, int shownFrames, double* time) {
        // Local to the lambda, so the first world and its services are destroyed before the second
        // call builds its own.
        Run run;
        // Both calls must come to the same total: 600 frames at speed 1, or 150 frames at speed 4.
        EXPECT_EQ(run.Play(speed, shownFrames), 600);
        *time = run.world->GetTime().TimeSinceStart();
        // The position is returned by value, as the keeper disappears together with `run`.
        return run.Keeper();
    };
    double normalTime = 0, fastTime = 0;
    const engine::Vector3 a = play(1.0, 600, &normalTime);
    const engine::Vector3 b = play(4.0, 150, &fastTime);
    EXPECT_DOUBLE_EQ(fastTime, normalTime);
    // Compared exactly, without a tolerance: the same steps in the same order must give identical
    // floats, so even a tiny drift between the speeds fails.
    EXPECT_EQ(a, b);
    // Keeps the equality above from passing merely because the keeper stood still in both runs;
    // the distance is measured from (0, 0, -20).
    EXPECT_GT(glm::length(a - engine::Vector3(0, 0, -20)), 5.0f) << "the keeper walked";

    // A fractional speed carries its remainder: 2.5 makes 2, 3, 2, 3... steps.
    app::FrameStepper stepper(2.5);
    // Ten frames at 2.5 are five pairs of 2 and 3, 25 in all. Dropping the remainder would give
    // 20, and rounding up each time would give 30.
    int total = 0;
    for (int i = 0; i < 10; ++i)
        total += stepper.NextFrame();
    EXPECT_EQ(total, 25);
}
