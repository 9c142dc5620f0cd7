/*
 * Reads the whole park content through ParkContent::Read, first as shipped and then with one file
 * damaged at a time. A good read yields an object; a bad one yields null and an error text that
 * names the file and, for a wrong value, the field. SpoiltContent does its damage in a temporary
 * copy, so the shipped files are never written. The expected messages are compared word for word,
 * so rewording an error or reordering the shipped lists means updating the cases here.
 */
#include "content/ParkContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(ParkContent, TheAuthoredContentReads) {
    std::string error;
    auto content = content::ParkContent::Read(ZOO_CONTENT_DIR, &error);
    ASSERT_NE(content, nullptr) << error;
    EXPECT_GT(content->HeroMovement.MoveSpeed, 0.0f);
    // The same kind of room leads to different targets in the two tables: one gives the room
    // itself, the other its extension.
    EXPECT_EQ(content->RoomTypeToGameTarget.GetGameTargetType(game::AnimalRoomType::WolfRoom),
              game::GameTargetType::WolfRoom);
    EXPECT_EQ(content->RoomSizeTypeToGameTarget.GetGameTargetType(game::AnimalRoomType::ParasaurRoom),
              game::GameTargetType::ParasaurRoomExtension);
    EXPECT_EQ(content->WorkerTypeToGameTarget.GetGameTargetType(game::WorkerType::Cashier, false),
              game::GameTargetType::CashierAI);
    for (const auto* park : {&content->Game, &content->GameDinosaurs}) {
        EXPECT_EQ(park->Wings.size(), 3u);
        EXPECT_FALSE(park->WildAreas.empty());
        EXPECT_FALSE(park->Props.empty());
    }
    EXPECT_NE(content->Game.Palette.Grass, content->GameDinosaurs.Palette.Grass) << "each park has its look";
    // Every room kind a park offers has its sizes, growing from the start size.
    for (const content::ParkLayout* park : {&content->Game, &content->GameDinosaurs})
        for (const content::RoomKindContent& room : park->Rooms.Rooms) {
            // Looked up by the room's type, so a kind that is offered without a size table gives
            // null here and stops the test before it is dereferenced.
            const game::AnimalRoomSizeData* sizes = park->Rooms.SizeData.GetAnimalRoomSizeData(room.RoomType);
            ASSERT_NE(sizes, nullptr);
            EXPECT_GE(sizes->Data.size(), 2u) << game::ToString(room.RoomType);
        }
}

// Copies content/ aside, lets a case spoil one file, and reads it.
class SpoiltContent : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() /
                   ("zoo-park-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Must work when called repeatedly, as the case loop does. The old folder has to go first,
    // because a copy without an overwrite option fails on files that already exist.
    void SetUp() override {
        fs::remove_all(dir);
        fs::copy(ZOO_CONTENT_DIR, dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Rewrites one file of the copy after letting the caller change its parsed form. Indexing a
    // json object with a key it lacks adds that key, so a misspelt name in a case would add a
    // field instead of spoiling one.
    void Edit(const std::string& file, const std::function<void(json&)>& change) {
        json j;
        {
            // The inner block closes the input before the same file is opened for writing, which
            // empties it.
            std::ifstream in(dir / file);
            j = json::parse(in);
        }
        change(j);
        std::ofstream(dir / file) << j.dump(2);
    }
    // A read that succeeds fails the test here but does not stop it, so the caller still gets the
    // text to compare.
    std::string ReadError() {
        std::string error;
        EXPECT_EQ(content::ParkContent::Read(dir, &error), nullptr);
        return error;
    }
};

TEST_F(SpoiltContent, OneLineNamesTheFileAndTheField) {
    struct Case {
        const char* file;
        std::function<void(json&)> spoil;
        const char* expected;
    };
    // The lambdas pick entries by position in the shipped files: dropping the last row of Rooms
    // must report RhinoRoom, and dropping the first wing must report LeftRoom. Moving entries in
    // the content changes what these rows should expect.
    const Case cases[] = {
        {"Shared/Hero.json", [](json& j) { j["MoveSpeed"] = "fast"; },
         "content Shared/Hero.json: MoveSpeed: must be a number"},
        {"Shared/Hero.json", [](json& j) { j["MoveThreshold"] = 1.5; },
         "content Shared/Hero.json: MoveThreshold: must be from 0 to 1"},
        {"Shared/Hero.json", [](json& j) { j.erase("TransportUseTime"); },
         "content Shared/Hero.json: TransportUseTime: is missing"},
        {"Shared/TypeTranslators.json", [](json& j) { j["Rooms"].erase(j["Rooms"].size() - 1); },
         "content Shared/TypeTranslators.json: Rooms: has no row for \"RhinoRoom\""},
        {"Shared/TypeTranslators.json", [](json& j) { j["Workers"][1]["WorkerType"] = "Janitor"; },
         "content Shared/TypeTranslators.json: Workers[1]: field \"WorkerType\": expected a worker kind such "
         "as "
         "\"Cashier\""},
        {"Game/park.json", [](json& j) { j["Palette"]["Grass"] = "#12345"; },
         "content Game/park.json: Palette.Grass: must be a colour \"#rrggbb\""},
        {"GameDinosaurs/park.json", [](json& j) { j["RoomPlaces"][0]["Room"] = "DragonRoom"; },
         "content GameDinosaurs/park.json: RoomPlaces[0].Room: unknown room kind \"DragonRoom\""},
        {"Game/park.json", [](json& j) { j["WildAreas"][1]["Gate"] = "Up"; },
         "content Game/park.json: WildAreas[1].Gate: must be \"North\", \"South\", \"East\" or \"West\""},
        {"Game/park.json", [](json& j) { j["Building"]["Wings"].erase(0); },
         "content Game/park.json: Building.Wings: has no wing of Type \"LeftRoom\""},
        {"Game/park.json",
         [](json& j) {
             // A braced list of numbers becomes a JSON array, here a spawn point whose z of 90
             // lies beyond the fence.
             j["Hero"]["Spawn"] = {0, 0, 90};
         },
         "content Game/park.json: Hero.Spawn: must lie inside the park's fence (Boundary.Size)"},
        {"Game/Rooms.json", [](json& j) { j["Rooms"][1]["RoomType"] = "FoxRoom"; },
         "content Game/Rooms.json: Rooms[1].RoomType: \"FoxRoom\" is listed twice"},
        {"Game/Rooms.json", [](json& j) { j["Rooms"][0]["Sizes"][1]["Size"] = 2; },
         "content Game/Rooms.json: Rooms[0].Sizes[1].Size: must be larger than the size before it"},
        {"GameDinosaurs/Rooms.json",
         [](json& j) {
             j["Rooms"][2]["Sizes"][0]["Props"][0]["Position"] = {9, 0};
         },
         "content GameDinosaurs/Rooms.json: Rooms[2].Sizes[0].Props[0].Position: must lie inside the room's "
         "Area"},
        // The spot where catcher workers stand to hand over their animals, as it once was: just off the pad.
        {"GameDinosaurs/Rooms.json",
         [](json& j) {
             // The limits follow from the pad's half size less the 0.5 m margin: 0.8 + 0.5 puts
             // its edge at x = 1.3, so -1.6 stands 0.3 m outside.
             j["SettlePad"]["WorkerSpot"] = {-1.6, 0};
         },
         "content GameDinosaurs/Rooms.json: SettlePad.WorkerSpot: [-1.6, 0] is not on the settle pad: a "
         "worker "
         "needs 0.5 m to its edge, so x must lie within +-0.8 and z within +-0.25"},
        {"Game/Rooms.json", [](json& j) { j["Settler"].erase("SettleDelay"); },
         "content Game/Rooms.json: Settler.SettleDelay: is missing"},
        {"Game/park.json", [](json& j) { j["Props"][2]["Kind"] = "Castle"; },
         "content Game/park.json: Props[2].Kind: must be one of Tree, Palm, Bush, Fern, Rock, Pond, Bench, "
         "Lamp, "
         "FlowerBed, Volcano, Eggs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // gtest has already run SetUp once for the test, but each case needs a fresh copy.
        // Otherwise the damage would pile up and an earlier fault could be reported in place of
        // the new one.
        SetUp();
        Edit(c.file, c.spoil);
        const std::string error = ReadError();
        EXPECT_EQ(error, c.expected);
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST_F(SpoiltContent, AMissingOrBrokenFileIsNamed) {
    fs::remove(dir / "GameDinosaurs/park.json");
    // rfind with position 0 tests for a prefix, which leaves whatever follows the fixed wording
    // unchecked.
    EXPECT_EQ(ReadError().rfind("content GameDinosaurs/park.json: cannot be read", 0), 0u);
    // Creates the removed file again, cut off after a key, so this time it can be opened but not
    // parsed.
    std::ofstream(dir / "GameDinosaurs/park.json") << "{ \"Palette\": ";
    EXPECT_EQ(ReadError().rfind("content GameDinosaurs/park.json: is not valid JSON", 0), 0u);
}

} // namespace
