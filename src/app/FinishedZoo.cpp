/*
 * Produces a fully built park for runs that need one. It works in three stages that belong in this
 * order: WriteFinishedZoo puts the end state into the save store before the park starts,
 * WaitUntilZooStands steps the started world until the building and its rooms have come up from
 * those saves, and FillWithVisitors then spawns customers room by room. The save keys come from
 * the game classes that own them and the values from the park's content, so neither is repeated
 * here.
 */
#include "app/FinishedZoo.h"

#include "content/GameSetup.h"
#include "content/ParkContent.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/ISaveStore.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/Building.h"
#include "game/BuildingCode/BuildingRoom.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Infrastructure/Settings.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Services/NavMeshService.h"
#include "game/Services/ServiceLocator.h"
#include "game/TransportCode/TransportBuyPlace.h"
#include "game/Types/OpenedAnimalsData.h"
#include "game/Units/AI/Customer/CustomerAISpawner.h"
#include "game/Units/AI/Workers/OpenedWorkersData.h"
#include "game/Units/AI/Workers/WorkerProgressData.h"
#include "game/Units/HeroCode/Upgrades/HeroUpgrade.h"

#include <algorithm>
#include <vector>

namespace app {

// The content is looked up before the first write, so a false result leaves the store untouched.
bool WriteFinishedZoo(engine::World& world, game::GameType park, engine::ISaveStore& store,
                      std::string* error) {
    game::Settings* settings = content::RunSettings(world);
    const content::ParkContent* parks = content::ParkContent::Of(world);
    if (!settings || !parks) {
        if (error) *error = "finished zoo: the world holds no park content (RegisterScenes first)";
        return false;
    }
    game::ParkSettings& s = settings->Park(park);
    const content::ParkLayout& layout = parks->Park(park);

    // The loop has run out: every target of the queue passed, nothing current.
    store.SaveEnum(game::GameLoop::CurrentTargetSaveKey, game::GameTargetType::None);
    // An empty queue is written out rather than left alone, so targets from an earlier save in the
    // same store cannot come back.
    store.SaveEnumList(game::GameLoop::CurrentTargetsQueueSaveKey, std::vector<game::GameTargetType>{});
    store.SaveEnumList(game::GameLoop::PassedTargetsSaveKey, s.GameLoop.TargetsQueue);

    // Every room kind opened, at its largest size and full, its animals shared out between its kinds.
    std::vector<game::AnimalType> opened;
    for (const content::RoomKindContent& room : layout.Rooms.Rooms) {
        // A kind may be listed for more than one room, so it is added just once; the list keeps
        // the order in which the rooms first name the kinds.
        for (game::AnimalType kind : room.AnimalTypes)
            if (std::find(opened.begin(), opened.end(), kind) == opened.end()) opened.push_back(kind);
        // The sizes are not assumed to be sorted. A room without sizes is saved with size 0 and
        // with no animals.
        int largest = 0;
        for (const content::RoomSizeLook& size : room.Sizes)
            largest = std::max(largest, size.Size);
        const std::string roomName(game::ToString(room.RoomType));
        // The cast states the stored type outright, as it does for the other numbers saved here.
        store.Save(roomName + game::AnimalRoomScaler::SaveKeySuffix, static_cast<std::int32_t>(largest));
        const int kinds = static_cast<int>(room.AnimalTypes.size());
        for (int i = 0; i < kinds; ++i) {
            // Shares the places evenly and gives the remainder to the first kinds, so the counts
            // add up to exactly the room's size: a room of 10 with 3 kinds gets 4, 3 and 3. With
            // no kinds the loop body does not run, so there is no division by zero.
            const int count = largest / kinds + (i < largest % kinds ? 1 : 0);
            store.Save(roomName + game::AnimalRoom::SaveKeyFormat + "_" +
                           std::string(game::ToString(room.AnimalTypes[static_cast<std::size_t>(i)])),
                       static_cast<std::int32_t>(count));
        }
    }
    store.SaveEnumList(game::OpenedAnimalsData::SaveKey, opened);

    // Every wing open and the ride bought.
    for (const content::ParkWing& wing : layout.Wings)
        if (wing.Type != "MainRoom") store.Save(game::BuildingRoom::SaveKeyFormat + wing.Type, true);
    store.Save(game::TransportBuyPlace::SaveKey, static_cast<std::int32_t>(0));

    // Every worker kind hired, each at the top of its level table.
    std::vector<game::WorkerType> hired;
    for (const game::WorkerProgressData& track : s.WorkersProgress.WorkersProgress) {
        if (std::find(hired.begin(), hired.end(), track.Type) == hired.end()) hired.push_back(track.Type);
        // Takes the level of the last row as the top, which relies on the table being in rising
        // order. A track without rows is saved at level 1.
        const int top = track.LevelsData.empty() ? 1 : track.LevelsData.back().Level;
        store.Save(track.SaveKey(), static_cast<std::int32_t>(top));
    }
    store.SaveEnumList(game::OpenedWorkersData::SaveKey, hired);

    // The keeper at the top of every upgrade track.
    for (const game::HeroUpgrade* upgrade : std::as_const(s.HeroUpgrades).Upgrades())
        store.Save(upgrade->GetSaveKey(), static_cast<std::int32_t>(upgrade->MaxLevel()));

    store.Save(game::Cashier::TutorialKey, true);
    return true;
}

// Goes round the rooms until the limit is reached or one whole round in a row has brought nobody
// in. Returns 0 when the spawner or the building cannot be found.
int FillWithVisitors(engine::World& world) {
    game::CustomerAISpawner* spawner = world.Scenes().FindFirstActive<game::CustomerAISpawner>();
    game::Building* building = world.Scenes().FindFirstActive<game::Building>();
    if (!spawner || !building) return 0;
    const int limit = spawner->CustomerLimit();
    std::size_t next = 0;
    int failures = 0;
    // Round the rooms so every sale room gets its share; a room that takes nobody is skipped.
    while (static_cast<int>(spawner->Customers().size()) < limit &&
           failures < static_cast<int>(building->Rooms.size()) && !building->Rooms.empty()) {
        // `next` keeps counting across rounds and the remainder turns it into a room: with 3 rooms
        // the order is 0, 1, 2, 0 and so on. The loop condition has already ruled out an empty
        // list, which would make this a division by zero.
        game::AnimalRoom* room = building->Rooms[next++ % building->Rooms.size()].Get();
        // One success clears the count, so a single room that still takes customers keeps the loop
        // going while the others refuse. An empty room reference counts as a refusal.
        if (room && spawner->Spawn(*room, false))
            failures = 0;
        else
            ++failures;
    }
    // Counts the spawner's whole list, so customers who were there before the call are included.
    return static_cast<int>(spawner->Customers().size());
}

bool WaitUntilZooStands(engine::World& world, float frameSeconds) {
    // The rooms re-create their saved animals once the first navigation mesh is baked.
    auto stands = [&world] {
        // Looked up afresh at each check, because the building and the navigation service may
        // appear only after some steps.
        game::Building* building = world.Scenes().FindFirstActive<game::Building>();
        const game::NavMeshService* nav = game::ServiceLocator::Get<game::NavMeshService>();
        if (!building || !building->IsInitialized() || !nav || !nav->IsInitialized()) return false;
        for (const auto& room : building->Rooms)
            if (!room || !room->IsInitialized) return false;
        return true;
    };
    // Gives up after 1200 steps, which is 20 seconds of game time at the default step. A park that
    // already stands is not stepped here at all.
    for (int frames = 0; frames < 1200 && !stands(); ++frames)
        world.Step(frameSeconds);
    // The loop also ends when its steps run out, so this check tells the two endings apart, and it
    // still accepts a park that came up on the very last step.
    if (!stands()) return false;
    // The landing jumps of the re-created animals and the first customers' start.
    for (int i = 0; i < 120; ++i)
        world.Step(frameSeconds);
    return true;
}

} // namespace app
