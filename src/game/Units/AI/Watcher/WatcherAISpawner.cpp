/*
 * Starts sending watchers once the park has a watching room, then picks a room for each. Start
 * tries at once and otherwise listens to the building until TryStartSpawning succeeds. On each
 * spawn, OnSpawn asks PickRoom for a room with animals and a free queue place, and Spawn makes the
 * visitor and hands it over through WatcherAI::Init.
 */
#include "game/Units/AI/Watcher/WatcherAISpawner.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Animals/AnimalData.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/Building.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Units/AI/AISpawnerSettings.h"
#include "game/Units/AI/Watcher/WatcherAI.h"

#include <algorithm>
#include <vector>

namespace game {

void WatcherAISpawner::Start() {
    TryStartSpawning();
    if (_spawning) return;
    // A park without a watching room yet: wait for one to stand and take in an animal (a saved one is up
    // when the building reports ready).
    if (Building* building = _building.Get()) {
        _initializedToken = building->Initialized.Subscribe([this] { TryStartSpawning(); });
        _settledToken = building->AnimalSettled.Subscribe([this](AnimalRoom&) { TryStartSpawning(); });
    }
}

void WatcherAISpawner::TryStartSpawning() {
    // Both building events can call this again after spawning has begun, as further animals
    // settle; the flag keeps a second spawn loop from starting.
    if (_spawning || !_settings) return;
    const Building* building = _building.Get();
    if (!building || !building->HasWatchingRooms()) return;
    _spawning = true;
    StartSpawning(_settings->SpawnDelay, true);
}

void WatcherAISpawner::OnDestroy() {
    if (Building* building = _building.Get()) {
        building->Initialized.Unsubscribe(_initializedToken);
        building->AnimalSettled.Unsubscribe(_settledToken);
    }
}

bool WatcherAISpawner::IsWatchingRoom(const AnimalRoom& room) const {
    return _roomsInteractionData && _roomsInteractionData->IsWatchingRoom(room.RoomType);
}

AnimalRoom* WatcherAISpawner::PickRoom() const {
    const Building* building = _building.Get();
    if (!building || !building->HasWatchingRooms()) return nullptr;
    std::vector<AnimalRoom*> rooms;
    for (const auto& r : building->Rooms)
        if (r) rooms.push_back(r.Get());
    // Shuffled, so every watching room gets its share.
    for (std::size_t i = rooms.size(); i > 1; --i)
        std::swap(rooms[i - 1],
                  rooms[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(i)))]);
    // Taking the first match is a fair draw because the order is random. All rooms were shuffled,
    // so the type is checked here along with animals and queue space.
    for (AnimalRoom* room : rooms)
        if (IsWatchingRoom(*room) && room->Count() > 0 && room->QueuePoints &&
            room->QueuePoints->HasAvailable())
            return room;
    return nullptr;
}

void WatcherAISpawner::OnSpawn() {
    // With no suitable room, this turn passes without a visitor.
    if (AnimalRoom* room = PickRoom()) Spawn(*room);
}

WatcherAI* WatcherAISpawner::Spawn(AnimalRoom& room, bool taker) {
    const std::optional<Arrival> arrival = Arrive();
    // Arrive gives nothing while a reference is missing, so callers must expect null.
    if (!arrival) return nullptr;
    WatcherAI* watcher = arrival->Object.GetComponent<WatcherAI>();
    if (!watcher) return nullptr;
    watcher->Init(room, arrival->DeskCashier, arrival->DestroyPoints, arrival->Coroutines, taker);
    return watcher;
}

} // namespace game
