#include "StartedPark.h"
#include "bot/Autoplayer.h"
#include "content/GameSetup.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/platform/StateOut.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Text.h"
#include "game/Animals/SettledAnimal.h"
#include "game/Animals/WildAnimal.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"
#include "game/BuildingCode/BuildingRoom.h"
#include "game/BuyCode/BuildingRoomBuyPlace.h"
#include "game/BuyCode/BuyZone.h"
#include "game/BuyCode/RoomBuyPlace.h"
#include "game/BuyCode/RoomSizeBuyPlace.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Infrastructure/Settings.h"
#include "game/Logic/NamedPlace.h"
#include "game/Logic/TriggerListener.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Services/NavMeshService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Types/GameTargetType.h"
#include "game/Units/AI/Customer/CustomerAI.h"
#include "game/Units/HeroCode/Hero.h"
#include "game/Units/HeroCode/HeroAnimalsInventory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using game::GameTargetType;

// Warnings logged while a park runs; set up before the park starts and reset after its world is gone.
struct WarningLog {
    std::vector<std::string> warnings;
    WarningLog() {
        engine::Log::Sink().SetOutput([this](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
        });
    }
    ~WarningLog() { engine::Log::Reset(); }
};

struct ParkRun : WarningLog, scenario::StartedPark {
    ParkRun(engine::MemorySaveStore& s, game::GameType type) : StartedPark(type, 7, &s) {}
    template <class T> T* Find() { return world->Scenes().FindFirstActive<T>(); }
    game::AnimalRoom* Room(game::AnimalRoomType type) {
        for (game::AnimalRoom* r : world->Scenes().FindAll<game::AnimalRoom>())
            if (r->RoomType == type) return r;
        return nullptr;
    }
    game::GameLoop& Loop(game::GameType type) { return content::RunSettings(*world)->Park(type).GameLoop; }
};

// A saved game standing at `current`, with the earlier targets passed.
// The zoo's loop standing at the first of `next` with `passed` behind it: the queue holds `next` in its
// order, then every other target of the zoo's queue not passed yet, as the game saves it.
void SaveLoop(engine::MemorySaveStore& store, std::vector<GameTargetType> next,
              std::vector<GameTargetType> passed) {
    std::ifstream in(std::filesystem::path(ZOO_CONTENT_DIR) / "Game" / "GameLoop.json");
    const nlohmann::json authored = nlohmann::json::parse(in);
    std::vector<GameTargetType> queue = next;
    for (const auto& name : authored["TargetsQueue"]) {
        const GameTargetType t = *game::ParseEnum<game::GameTargetType>(name.get<std::string>());
        if (std::find(queue.begin(), queue.end(), t) == queue.end() &&
            std::find(passed.begin(), passed.end(), t) == passed.end())
            queue.push_back(t);
    }
    store.SaveEnum(game::GameLoop::CurrentTargetSaveKey, next.front());
    store.SaveEnumList(game::GameLoop::CurrentTargetsQueueSaveKey, queue);
    store.SaveEnumList(game::GameLoop::PassedTargetsSaveKey, passed);
}
void SaveLoop(engine::MemorySaveStore& store, GameTargetType current, std::vector<GameTargetType> passed) {
    SaveLoop(store, std::vector<GameTargetType>{current}, std::move(passed));
}

struct ParkCase {
    game::GameType park;
    game::AnimalRoomType room;
    game::AnimalType kind;
    GameTargetType roomTarget;
};

class BuildingInPark : public ::testing::TestWithParam<ParkCase> {};

// A new game on the autoplayer alone: it buys the first room with the start money, catches an animal of
// the room's kind, leads it into the settle zone and the room takes it. The loop passes the three
// targets in order and the save holds the room's count.
TEST_P(BuildingInPark, ANewGameBuysTheFirstRoomCatchesAndSettles) {
    const ParkCase c = GetParam();
    engine::MemorySaveStore store;
    ParkRun run(store, c.park);
    EXPECT_EQ(run.Loop(c.park).CurrentTargetType, c.roomTarget);
    ASSERT_EQ(run.Room(c.room), nullptr) << "no room stands before it is bought";

    bot::Autoplayer player;
    const std::vector<GameTargetType> wanted{c.roomTarget, GameTargetType::CatchAnimal,
                                             GameTargetType::SettleToFoxRoom};
    for (int frame = 0; frame < 60 * 150; ++frame) {
        player.Tick(*run.world, run.joystick, nullptr);
        run.world->Step(kFrame);
        const auto& passed = run.Loop(c.park).PassedTargets;
        if (passed.size() >= wanted.size()) break;
    }
    const auto& passed = run.Loop(c.park).PassedTargets;
    ASSERT_GE(passed.size(), wanted.size())
        << "stuck at " << game::ToString(run.Loop(c.park).CurrentTargetType) << "; doing: " << player.Doing()
        << " at " << run.Find<game::Hero>()->GetTransform().Position().x << ","
        << run.Find<game::Hero>()->GetTransform().Position().z;
    EXPECT_EQ(std::vector<GameTargetType>(passed.begin(), passed.begin() + 3), wanted);

    game::AnimalRoom* room = run.Room(c.room);
    ASSERT_NE(room, nullptr);
    EXPECT_GE(room->Count(c.kind), 1);
    const std::string key = room->SaveKey(c.kind);
    EXPECT_EQ(store.LoadInt(key), room->Count(c.kind));
    EXPECT_FALSE(store.Exists("room_to_pay_" + std::string(game::ToString(c.room)))) << "paid at once";

    // It lands, becomes a settled animal and wanders inside the fence of the room's first size (the
    // wander area follows the fence, not the largest size the room may grow to).
    run.world->RunFrames(60 * 2, kFrame);
    const game::SettledAnimal* settled = room->SettledAnimals.front().Get();
    ASSERT_NE(settled, nullptr);
    EXPECT_TRUE(settled->Available());
    EXPECT_EQ(settled->Owner().Name().rfind("Settled-", 0), 0u);
    const engine::Vector3 centre = room->GetTransform().Position();
    const float fence = 2.5f; // half the side of the first size's 5 m enclosure
    EXPECT_LE(room->RoomZoneCollider->Bounds().Extents.x, fence);
    float farthest = 0.0f;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        run.world->Step(kFrame);
        for (const auto& a : room->SettledAnimals) {
            if (!a || !a->Available() || a->HasOwner()) continue; // a customer's animal leaves with it
            const engine::Vector3 p = a->GetTransform().Position();
            farthest = std::max({farthest, std::abs(p.x - centre.x), std::abs(p.z - centre.z)});
        }
    }
    EXPECT_LE(farthest, fence) << "a settled animal walked beyond its fence";

    const nlohmann::json state = run.stateOut.Build(store)["runtime"];
    const std::string roomName(game::ToString(c.room)), kindName(game::ToString(c.kind));
    EXPECT_EQ(state["rooms"][roomName]["size"], 3);
    EXPECT_EQ(state["rooms"][roomName]["animals"][kindName], room->Count(c.kind));
    EXPECT_EQ(state["wings"]["MainRoom"], true);
    EXPECT_EQ(state["wings"]["LeftRoom"], false);
}

INSTANTIATE_TEST_SUITE_P(BothParks, BuildingInPark,
                         ::testing::Values(ParkCase{game::GameType::Default, game::AnimalRoomType::FoxRoom,
                                                    game::AnimalType::Fox, GameTargetType::FoxRoom},
                                           ParkCase{
                                               game::GameType::Dinosaurs, game::AnimalRoomType::ParasaurRoom,
                                               game::AnimalType::Parasaur, GameTargetType::ParasaurRoom}),
                         [](const auto& info) { return std::string(game::GameSceneName(info.param.park)); });

// The first room is bought where it will stand: the keeper pays from the middle of its floor. When the
// fence goes up he is put down on the settle pad in front of the gate, outside the fence, and walks off.
TEST_P(BuildingInPark, ARoomBoughtWhereTheKeeperStandsPutsHimOnItsPad) {
    const ParkCase c = GetParam();
    engine::MemorySaveStore store;
    ParkRun run(store, c.park);
    game::RoomBuyPlace* place = run.Find<game::RoomBuyPlace>();
    ASSERT_NE(place, nullptr);
    engine::Transform& keeper = run.Find<game::Hero>()->GetTransform();
    const engine::Vector3 spot = place->GetTransform().Position();
    keeper.SetPosition({spot.x, keeper.Position().y, spot.z});
    game::AnimalRoom* room = nullptr;
    for (int frame = 0; frame < 60 * 20 && !room; ++frame) {
        run.world->Step(kFrame);
        room = run.Room(c.room);
    }
    ASSERT_NE(room, nullptr) << "the start money buys the first room";
    const engine::Transform& zone = room->RoomZoneCollider->GetTransform();
    const engine::Vector3 fence = room->RoomZoneCollider->Size * 0.5f + engine::Vector3(0.3f);
    const engine::Vector3 local = zone.InverseTransformPoint(keeper.Position());
    EXPECT_TRUE(std::abs(local.x) > fence.x || std::abs(local.z) > fence.z)
        << "the keeper is still inside the fence at " << local.x << "," << local.z;
    const engine::Vector3 pad = room->Settler->_settleZone->GetTransform().Position();
    EXPECT_LT(glm::length((keeper.Position() - pad) * engine::Vector3(1, 0, 1)), 0.5f) << "on the pad";
    // Away from the gate (once the camera's look at the next target gives the stick back): nothing
    // holds him.
    const engine::Vector3 before = keeper.Position();
    const engine::Vector3 away = glm::normalize((pad - spot) * engine::Vector3(1, 0, 1));
    run.joystick.SetAxes(away.x, away.z);
    run.world->RunFrames(60 * 8, kFrame);
    run.joystick.SetAxes(0, 0);
    EXPECT_GT(glm::length((keeper.Position() - before) * engine::Vector3(1, 0, 1)), 1.5f);
}

// A visitor passing over the wolf room's place as it is bought is walled in with the keeper: both are put
// down on the pad side by side, and the visitor walks on to where it was going.
TEST(BuildingBuyPlaces, AVisitorWhereARoomGoesUpStepsOutOntoItsPad) {
    engine::MemorySaveStore store;
    SaveLoop(store, GameTargetType::WolfRoom,
             {GameTargetType::FoxRoom, GameTargetType::CatchAnimal, GameTargetType::SettleToFoxRoom,
              GameTargetType::FoxRoomExtension, GameTargetType::ShowCustomer});
    store.SaveEnumList(game::OpenedAnimalsData::SaveKey,
                       std::vector<game::AnimalType>{game::AnimalType::Fox});
    store.Save("FoxRoom_animals_Fox", std::int32_t{3});
    store.Save("MoneyCounterAmountDollar", std::int32_t{5000});
    ParkRun run(store, game::GameType::Default);
    game::RoomBuyPlace* place = run.Find<game::RoomBuyPlace>();
    ASSERT_NE(place, nullptr);
    game::CustomerAI* visitor = nullptr;
    for (int frame = 0; frame < 60 * 60 && !visitor; ++frame) {
        run.world->Step(kFrame);
        visitor = run.Find<game::CustomerAI>();
    }
    ASSERT_NE(visitor, nullptr) << "a customer comes to the fox room";
    engine::Ref<game::CustomerAI> kept(*visitor);
    run.world->RunFrames(60, kFrame);
    ASSERT_TRUE(kept);
    engine::Transform& keeper = run.Find<game::Hero>()->GetTransform();
    const engine::Vector3 spot = place->GetTransform().Position();
    game::AnimalRoom* room = nullptr;
    for (int frame = 0; frame < 60 * 20 && !room && kept; ++frame) {
        keeper.SetPosition({spot.x, keeper.Position().y, spot.z});
        kept->GetTransform().SetPosition(spot + engine::Vector3(1.0f, 0, 0.8f));
        run.world->Step(kFrame);
        room = run.Room(game::AnimalRoomType::WolfRoom);
    }
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(kept);
    const engine::Vector3 pad = room->Settler->_settleZone->GetTransform().Position();
    const engine::Vector3 at = kept->GetTransform().Position();
    EXPECT_LT(glm::length((at - pad) * engine::Vector3(1, 0, 1)), 2.0f) << "the visitor is on the pad";
    EXPECT_GT(glm::length((at - keeper.Position()) * engine::Vector3(1, 0, 1)), 0.5f)
        << "beside the keeper, not in him";
    run.world->RunFrames(60 * 3, kFrame);
    ASSERT_TRUE(kept);
    const engine::Vector3 local =
        room->RoomZoneCollider->GetTransform().InverseTransformPoint(kept->GetTransform().Position());
    const engine::Vector3 fence = room->RoomZoneCollider->Size * 0.5f + engine::Vector3(0.3f);
    EXPECT_TRUE(std::abs(local.x) > fence.x || std::abs(local.z) > fence.z) << "and stays out of the fence";
}

// A saved zoo comes back as it was left: rooms with their sizes and animals (a save asking for more
// animals than the room has places gets as many as fit, with a warning), the size place asking its
// saved rest, an open wing, the keeper's stack in its order, and the rest of a room paid in part.
TEST(BuildingRestart, SavedRoomsCountsRemaindersWingsAndTheStackComeBack) {
    engine::MemorySaveStore store;
    SaveLoop(store, GameTargetType::WolfRoom,
             {GameTargetType::FoxRoom, GameTargetType::CatchAnimal, GameTargetType::SettleToFoxRoom,
              GameTargetType::FoxRoomExtension});
    store.SaveEnumList(game::OpenedAnimalsData::SaveKey,
                       std::vector<game::AnimalType>{game::AnimalType::Fox});
    store.Save("FoxRoom_size", std::int32_t{5});
    store.Save("FoxRoom_animals_Fox", std::int32_t{7}); // the room has 5 places at size 5
    store.Save("room_size_to_pay_FoxRoom", std::int32_t{17});
    store.Save("room_to_pay_WolfRoom", std::int32_t{120});
    store.Save("building_room_LeftRoom", true);
    store.SaveEnumList(game::HeroAnimalsInventory::SaveKey,
                       std::vector<game::AnimalType>{game::AnimalType::Wolf, game::AnimalType::Fox});

    ParkRun run(store, game::GameType::Default);
    game::AnimalRoom* fox = run.Room(game::AnimalRoomType::FoxRoom);
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(fox->Scaler->Size, 5);
    EXPECT_EQ(fox->Count(), 5);
    EXPECT_EQ(store.LoadInt("FoxRoom_animals_Fox"), 5) << "the capped count is what the room saves";
    ASSERT_EQ(run.warnings.size(), 1u);
    EXPECT_NE(run.warnings[0].find("FoxRoom_animals_Fox"), std::string::npos) << run.warnings[0];
    for (const auto& a : fox->SettledAnimals) {
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->Available());
    }
    const engine::Text* counter = fox->Owner().GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->Value(), "5/5");

    ASSERT_NE(fox->RoomSizeBuyPlace.Get(), nullptr);
    EXPECT_TRUE(fox->RoomSizeBuyPlace->Offered());
    EXPECT_EQ(fox->RoomSizeBuyPlace->Zone()->ToPay(), 17);

    game::RoomBuyPlace* wolf = run.Find<game::RoomBuyPlace>();
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->RoomType(), game::AnimalRoomType::WolfRoom);
    EXPECT_EQ(wolf->Zone()->ToPay(), 120);
    EXPECT_EQ(run.Room(game::AnimalRoomType::WolfRoom), nullptr);

    const nlohmann::json state = run.stateOut.Build(store)["runtime"];
    EXPECT_EQ(state["wings"]["LeftRoom"], true);
    EXPECT_EQ(state["wings"]["RightRoom"], false);
    EXPECT_EQ(state["hero"]["carried"], (nlohmann::json{"Wolf", "Fox"}));
    const game::Hero* hero = run.Find<game::Hero>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Equipment, game::HeroEquipment::AnimalsInventory);
    EXPECT_EQ(store.LoadEnumList<game::AnimalType>(game::HeroAnimalsInventory::SaveKey),
              (std::vector<game::AnimalType>{game::AnimalType::Wolf, game::AnimalType::Fox}));
    EXPECT_EQ(run.Find<game::BuildingRoomBuyPlace>(), nullptr)
        << "no wing is for sale while its target is not current";

    // What --list-places shows for the rooms: the built room, its settle pad and size place, the place of
    // the room for sale and where every room will stand.
    std::set<std::string> names;
    for (const game::NamedPlace* p : run.world->Scenes().FindAll<game::NamedPlace>())
        names.insert(p->Name);
    for (const char* expected :
         {"Room.FoxRoom", "SettleZone.FoxRoom", "BuyZone.FoxRoomSize", "BuyZone.WolfRoom",
          "RoomPlace.WolfRoom", "RoomPlace.RhinoRoom", "Wing.LeftRoom"})
        EXPECT_TRUE(names.count(expected)) << expected;
    EXPECT_FALSE(names.count("SettleZone.WolfRoom")) << "no pad before the room is bought";
}

// A room of several kinds brings every kind back: each animal made on loading saves the counts of all the
// room's kinds, so the counts of the kinds after the first must be read before it.
TEST(BuildingRestart, ARoomOfSeveralKindsBringsBackEveryKind) {
    engine::MemorySaveStore store;
    SaveLoop(store, GameTargetType::WolfRoom,
             {GameTargetType::FoxRoom, GameTargetType::CatchAnimal, GameTargetType::SettleToFoxRoom});
    store.SaveEnumList(game::OpenedAnimalsData::SaveKey,
                       std::vector<game::AnimalType>{game::AnimalType::Fox, game::AnimalType::Pikachu,
                                                     game::AnimalType::Squirtle,
                                                     game::AnimalType::Charmander});
    store.Save("PokemonRoom_size", std::int32_t{8});
    store.Save("PokemonRoom_animals_Pikachu", std::int32_t{2});
    store.Save("PokemonRoom_animals_Squirtle", std::int32_t{3});
    store.Save("PokemonRoom_animals_Charmander", std::int32_t{1});

    ParkRun run(store, game::GameType::Default);
    game::AnimalRoom* room = run.Room(game::AnimalRoomType::PokemonRoom);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->Count(game::AnimalType::Pikachu), 2);
    EXPECT_EQ(room->Count(game::AnimalType::Squirtle), 3);
    EXPECT_EQ(room->Count(game::AnimalType::Charmander), 1);
    EXPECT_EQ(store.LoadInt("PokemonRoom_animals_Squirtle"), 3);
    EXPECT_EQ(store.LoadInt("PokemonRoom_animals_Charmander"), 1);
    EXPECT_TRUE(run.warnings.empty()) << run.warnings.front();
}

// A part payment into the first room, then a restart while the game still stands at its first target:
// that start is a new game, so the part payment is gone and the room asks its full price again.
TEST(BuildingRestart, ANewGameForgetsAPartPaymentIntoTheFirstRoom) {
    engine::MemorySaveStore store;
    SaveLoop(store, GameTargetType::FoxRoom, {});
    store.Save("room_to_pay_FoxRoom", std::int32_t{10});
    ParkRun run(store, game::GameType::Default);
    EXPECT_FALSE(store.Exists("room_to_pay_FoxRoom"));
    game::RoomBuyPlace* place = run.Find<game::RoomBuyPlace>();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->Zone()->ToPay(), 25);
}

} // namespace

namespace {

// The size place sells size after size: after each purchase the key holds the full price of the next
// size, and at the largest size the place is gone. A room already at its largest size offers nothing.
TEST(BuildingBuyPlaces, RoomSizesAreSoldOneAfterAnotherUntilTheLargest) {
    engine::MemorySaveStore store;
    SaveLoop(store, GameTargetType::FoxRoomExtension,
             {GameTargetType::FoxRoom, GameTargetType::CatchAnimal, GameTargetType::SettleToFoxRoom});
    store.SaveEnumList(game::OpenedAnimalsData::SaveKey,
                       std::vector<game::AnimalType>{game::AnimalType::Fox, game::AnimalType::Wolf});
    store.Save("WolfRoom_size", std::int32_t{8});
    ParkRun run(store, game::GameType::Default);
    game::AnimalRoom* fox = run.Room(game::AnimalRoomType::FoxRoom);
    game::AnimalRoom* wolf = run.Room(game::AnimalRoomType::WolfRoom);
    ASSERT_NE(fox, nullptr);
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->RoomSizeBuyPlace.Get(), nullptr) << "the largest size has nothing more to sell";
    game::RoomSizeBuyPlace* place = fox->RoomSizeBuyPlace.Get();
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(place->Offered());
    EXPECT_EQ(place->Zone()->ToPay(), 60);
    EXPECT_EQ(store.LoadInt("room_size_to_pay_FoxRoom"), 60);

    place->Zone()->PartPaid.Raise(35);
    EXPECT_EQ(store.LoadInt("room_size_to_pay_FoxRoom"), 35);
    place->Zone()->SuccessfullyPaid.Raise();
    EXPECT_EQ(fox->Scaler->Size, 5);
    EXPECT_EQ(store.LoadInt("FoxRoom_size"), 5);
    EXPECT_EQ(store.LoadInt("room_size_to_pay_FoxRoom"), 400) << "the next size's full price";
    EXPECT_EQ(place->Zone()->ToPay(), 400);
    EXPECT_TRUE(run.Loop(game::GameType::Default).IsPassed(GameTargetType::FoxRoomExtension));
    place->Zone()->SuccessfullyPaid.Raise();
    run.world->RunFrames(1, kFrame);
    EXPECT_EQ(fox->Scaler->Size, 8);
    EXPECT_EQ(fox->RoomSizeBuyPlace.Get(), nullptr);
    EXPECT_EQ(fox->SettlePoints->Points.size(), 8u);
}

// Whether a walker on the park's main path can reach a point: complete path, not just near it.
bool Reachable(const engine::Vector3& from, const engine::Vector3& to) {
    const game::NavMeshService* nav = game::ServiceLocator::Get<game::NavMeshService>();
    if (!nav || !nav->NavMeshData()) return false;
    engine::NavMeshPath path;
    return nav->NavMeshData()->CalculatePath(from, to, engine::NavArea::AllAreas, path) &&
           path.Status == engine::NavMeshPathStatus::PathComplete;
}

// A wing is for sale only while its target is current; its part payment is kept and paying it opens it,
// and walkers can then path in through the open front (the boarded-up wall is gone from the walkable area).
TEST(BuildingBuyPlaces, AWingIsSoldWhileItsTargetIsCurrentAndOpensWhenPaid) {
    engine::MemorySaveStore store;
    SaveLoop(store, GameTargetType::BuildingLeftRoom, {GameTargetType::FoxRoom});
    store.Save("building_room_to_pay_LeftRoom", std::int32_t{700});
    ParkRun run(store, game::GameType::Default);
    game::BuildingRoomBuyPlace* place = run.Find<game::BuildingRoomBuyPlace>();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->SaveKey(), "building_room_to_pay_LeftRoom");
    EXPECT_EQ(place->Zone()->ToPay(), 700);
    const engine::Vector3 path{0, 0, 5}, insideLeft{-18, 0, 20};
    EXPECT_TRUE(Reachable(path, {0, 0, 20})) << "the main wing is open from the start";
    EXPECT_FALSE(Reachable(path, insideLeft)) << "a boarded-up wing cannot be walked into";
    place->Zone()->PartPaid.Raise(300);
    EXPECT_EQ(store.LoadInt("building_room_to_pay_LeftRoom"), 300);
    engine::NavMeshSystem& navSystem = engine::NavMeshSystem::Of(*run.world);
    navSystem.SetDeterministic(true); // the rebuilt mesh is swapped in a fixed number of frames later
    const std::uint64_t version = navSystem.MeshVersion();
    // The keeper pays standing where a pillar of the open front goes up; he steps out onto the mat.
    engine::Transform& keeper = run.Find<game::Hero>()->GetTransform();
    const engine::Transform* pillar =
        run.world->Scenes().ActiveScene()->Find("Building")->GetTransform().Find("LeftRoom/Opened/Pillar");
    ASSERT_NE(pillar, nullptr);
    keeper.SetPosition(pillar->Position() + engine::Vector3(0.1f, 0, 0));
    const engine::Vector3 mat = place->GetTransform().Position();
    place->Zone()->SuccessfullyPaid.Raise();
    game::BuildingRoom* left = nullptr;
    for (game::BuildingRoom* w : run.world->Scenes().FindAll<game::BuildingRoom>())
        if (w->Type == game::BuildingRoomType::LeftRoom) left = w;
    ASSERT_NE(left, nullptr);
    const engine::ParticleEffect* confetti = left->Owner().GetComponentInChildren<engine::ParticleEffect>();
    ASSERT_NE(confetti, nullptr);
    EXPECT_TRUE(confetti->IsAlive()) << "paper flies over the bought wing";
    run.world->RunFrames(10, kFrame);
    EXPECT_NE(left->GetTransform().LocalScale(), engine::Vector3(1)) << "and the wing wobbles";
    run.world->RunFrames(20, kFrame);
    EXPECT_LT(glm::length((keeper.Position() - mat) * engine::Vector3(1, 0, 1)), 0.5f)
        << "he was put down out of the pillar on the buy place's mat";
    EXPECT_GT(navSystem.MeshVersion(), version) << "opening the wing rebuilds the walkable area";
    EXPECT_TRUE(Reachable(path, insideLeft)) << "the open wing joins the walkable area";
    EXPECT_TRUE(store.LoadBool("building_room_LeftRoom"));
    EXPECT_EQ(run.stateOut.Build(store)["runtime"]["wings"]["LeftRoom"], true);
    EXPECT_TRUE(run.Loop(game::GameType::Default).IsPassed(GameTargetType::BuildingLeftRoom));
    EXPECT_EQ(run.Find<game::BuildingRoomBuyPlace>(), nullptr);
}

} // namespace

namespace {

// A zoo whose queue goes on with the left wing and a room inside it: the autoplayer buys the wing, walks
// in through the opened front to buy the white panda room, catches the white panda and settles it there.
TEST(BuildingWing, TheAutoplayerOpensTheLeftWingAndFillsARoomInsideIt) {
    engine::MemorySaveStore store;
    SaveLoop(store,
             {GameTargetType::BuildingLeftRoom, GameTargetType::WhitePandaRoom,
              GameTargetType::WhitePandaRoomExtension},
             {GameTargetType::FoxRoom, GameTargetType::CatchAnimal, GameTargetType::SettleToFoxRoom});
    store.SaveEnumList(game::OpenedAnimalsData::SaveKey,
                       std::vector<game::AnimalType>{game::AnimalType::Fox});
    store.Save("MoneyCounterAmountDollar", std::int32_t{3000});
    ParkRun run(store, game::GameType::Default);
    game::GameLoop& loop = run.Loop(game::GameType::Default);

    bot::Autoplayer player;
    game::AnimalRoom* pandas = nullptr;
    for (int frame = 0; frame < 60 * 200; ++frame) {
        player.Tick(*run.world, run.joystick, nullptr);
        run.world->Step(kFrame);
        pandas = run.Room(game::AnimalRoomType::WhitePandaRoom);
        if (pandas && pandas->Count(game::AnimalType::WhitePanda) > 0) break;
    }
    const game::Hero* hero = run.Find<game::Hero>();
    ASSERT_NE(pandas, nullptr) << "stuck at " << game::ToString(loop.CurrentTargetType)
                               << "; doing: " << player.Doing() << " at " << hero->GetTransform().Position().x
                               << "," << hero->GetTransform().Position().z;
    EXPECT_TRUE(loop.IsPassed(GameTargetType::BuildingLeftRoom));
    EXPECT_TRUE(loop.IsPassed(GameTargetType::WhitePandaRoom));
    EXPECT_EQ(pandas->Count(game::AnimalType::WhitePanda), 1) << "doing: " << player.Doing();
    EXPECT_EQ(store.LoadInt("WhitePandaRoom_animals_WhitePanda"),
              pandas->Count(game::AnimalType::WhitePanda));
    EXPECT_EQ(run.stateOut.Build(store)["runtime"]["wings"]["LeftRoom"], true);
}

} // namespace
