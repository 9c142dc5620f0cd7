/*
 * Checks that the shipped game content loads and that damaged content is refused with an exact,
 * readable message. Each test gets its own copy of the content folder, changes JSON files in it
 * and runs a loader on the copy. A refused load returns null and puts its message in the error
 * string, which the tests compare with the file and field they damaged. The shipped folder itself
 * is only read.
 */
#include "content/AnimalContent.h"
#include "content/ContentRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

/// A copy of the real content in a temporary folder, to break one thing at a time.
struct ContentCopy : ::testing::Test {
    fs::path dir;
    ContentCopy() {
        // The test name keeps the folders of different tests apart. The same path can come up
        // again in a later run, so leftovers are removed first; a recursive copy without an
        // overwrite option reports an error on files that already exist.
        dir = fs::temp_directory_path() /
              ("zoo-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::copy(ZOO_CONTENT_DIR, dir, fs::copy_options::recursive);
    }
    ~ContentCopy() override { fs::remove_all(dir); }
    // Each stream is a temporary that closes at the end of its statement, so the file is fully
    // read before the output stream truncates it. A missing or invalid file makes the JSON parser
    // throw, so edit only files that still parse.
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json j;
        std::ifstream(dir / file) >> j;
        edit(j);
        std::ofstream(dir / file) << j.dump(2);
    }
    // The null check does not stop the test: if the load succeeds, a failure is recorded and the
    // error text is still returned for the caller to compare.
    std::string LoadError() {
        std::string error;
        auto settings = content::ContentRegistry::Load(dir, &error);
        EXPECT_EQ(settings, nullptr);
        return error;
    }
};

} // namespace

TEST_F(ContentCopy, TheShippedContentLoadsForBothParks) {
    std::string error;
    // Loads the shipped folder directly rather than the copy, and shows the loader's message if it
    // fails.
    auto settings = content::ContentRegistry::Load(ZOO_CONTENT_DIR, &error);
    ASSERT_NE(settings, nullptr) << error;
    for (const game::ParkSettings* park : {&settings->Game, &settings->GameDinosaurs}) {
        const game::GameLoop& loop = park->GameLoop;
        ASSERT_FALSE(loop.TargetsQueue.empty());
        EXPECT_EQ(loop.CurrentTargetType, loop.TargetsQueue.front());
        for (game::GameTargetType t : loop.TargetsQueue)
            EXPECT_NE(settings->GameTargetToEventTitleData.FindTitle(t), nullptr) << game::ToString(t);
        EXPECT_EQ(loop.HeroUpgradeGameTargets.size(), 4u);
    }
    EXPECT_EQ(settings->Game.GameLoop.TargetsQueue.front(), game::GameTargetType::FoxRoom);
    EXPECT_EQ(settings->GameDinosaurs.GameLoop.TargetsQueue.front(), game::GameTargetType::ParasaurRoom);
}

TEST_F(ContentCopy, BadContentGivesOneLineNamingFileAndField) {
    struct Case {
        std::string file;
        std::function<void(nlohmann::json&)> edit;
        std::string expected;
    };
    // Errors about repeats point at the later entry: copying entry 0 over entry 2 is reported at
    // TargetsQueue[2]. A queued target without a title row is reported against the queue in
    // GameLoop.json, although the row was removed from the titles file.
    const std::vector<Case> cases = {
        {"Game/GameLoop.json", [](auto& j) { j["TargetsQueue"][1] = "FoxRom"; },
         "content Game/GameLoop.json: TargetsQueue[1]: unknown game target \"FoxRom\""},
        {"Game/GameLoop.json", [](auto& j) { j["TargetsQueue"] = nlohmann::json::array(); },
         "content Game/GameLoop.json: TargetsQueue: must hold at least one target"},
        {"GameDinosaurs/GameLoop.json", [](auto& j) { j.erase("HeroUpgradeGameTargets"); },
         "content GameDinosaurs/GameLoop.json: HeroUpgradeGameTargets: is missing"},
        {"Game/GameLoop.json", [](auto& j) { j["TargetsQueue"][2] = j["TargetsQueue"][0]; },
         "content Game/GameLoop.json: TargetsQueue[2]: \"FoxRoom\" is listed twice"},
        {"Game/GameLoop.json", [](auto& j) { j["BeforehandPassableTargets"] = 3; },
         "content Game/GameLoop.json: BeforehandPassableTargets: must be a list of game target names"},
        {"Game/GameLoop.json", [](auto& j) { j["TargetsQueue"][0] = "None"; },
         "content Game/GameLoop.json: TargetsQueue[0]: None is not a target"},
        {"Shared/GameTargetTitles.json", [](auto& j) { j["Data"][0]["EventTitle"] = ""; },
         "content Shared/GameTargetTitles.json: Data[0].EventTitle: must be a text that is not empty"},
        {"Shared/GameTargetTitles.json", [](auto& j) { j["Data"].erase(0); },
         "content Game/GameLoop.json: TargetsQueue[0]: \"FoxRoom\" has no row in "
         "Shared/GameTargetTitles.json"},
        {"Shared/GameTargetTitles.json",
         [](auto& j) { j["Data"][3]["TargetType"] = j["Data"][0]["TargetType"]; },
         "content Shared/GameTargetTitles.json: Data[3].TargetType: \"FoxRoom\" has a title already"},
    };
    for (const Case& c : cases) {
        // Starts each case from a fresh copy. Otherwise the damage would pile up, and the first
        // case's "FoxRom" would still be there when the second is loaded.
        fs::remove_all(dir);
        fs::copy(ZOO_CONTENT_DIR, dir, fs::copy_options::recursive);
        Edit(c.file, c.edit);
        EXPECT_EQ(LoadError(), c.expected);
    }
}

TEST_F(ContentCopy, UnreadableFilesAreNamed) {
    std::ofstream(dir / "Game/GameLoop.json") << "{ \"TargetsQueue\": [";
    // Searching backwards from position 0 can match only at the start, so this is a prefix check
    // that leaves the rest of the message free.
    EXPECT_EQ(LoadError().rfind("content Game/GameLoop.json: is not valid JSON", 0), 0u);
    // GameLoop.json is still broken here, yet the missing titles file is the one expected in the
    // message, so its error has to come first.
    fs::remove(dir / "Shared/GameTargetTitles.json");
    EXPECT_EQ(LoadError().rfind("content Shared/GameTargetTitles.json: cannot be read", 0), 0u);
}

// How a visitor takes an animal home is the kind's Lead in Shared/Animals.json, whatever its size or kind.
TEST_F(ContentCopy, AnAnimalKindsLeadIsData) {
    Edit("Shared/Animals.json", [](auto& j) {
        j["Kinds"]["Fox"]["Lead"] = "Ride";
        j["Kinds"]["Rhino"]["Lead"] = "InHands";
    });
    std::string error;
    auto animals = content::AnimalContent::Read(dir, &error);
    ASSERT_NE(animals, nullptr) << error;
    EXPECT_EQ(animals->Kind(game::AnimalType::Fox)->Lead, game::CustomerMoveType::Ride);
    EXPECT_EQ(animals->Kind(game::AnimalType::Rhino)->Lead, game::CustomerMoveType::InHands);
    // Wolf was not edited and shows that changing two kinds leaves another as shipped.
    EXPECT_EQ(animals->Kind(game::AnimalType::Wolf)->Lead, game::CustomerMoveType::Follow);

    // A null value stands for removing the key, while a text is written as the Lead.
    const std::pair<nlohmann::json, std::string> bad[] = {
        {"Carried",
         "content Shared/Animals.json: Kinds.Deer.Lead: must be \"InHands\", \"Follow\" or \"Ride\""},
        {nullptr, "content Shared/Animals.json: Kinds.Deer.Lead: is missing"},
    };
    for (const auto& [lead, expected] : bad) {
        // The init-capture gives the lambda a plain reference, because a structured binding cannot
        // be captured directly before C++20. Both edits hit the same copy, which is fine as the
        // second removes the value the first one spoiled.
        Edit("Shared/Animals.json", [&lead = lead](auto& j) {
            if (lead.is_null())
                j["Kinds"]["Deer"].erase("Lead");
            else
                j["Kinds"]["Deer"]["Lead"] = lead;
        });
        EXPECT_EQ(content::AnimalContent::Read(dir, &error), nullptr);
        EXPECT_EQ(error, expected);
    }
}
