/*
 * Lets passengers out of the car one by one. Spawn starts a routine that on each turn picks a room
 * with space, uses up a free exit place, creates a passenger there and waits for _spawnDelay. It
 * stops when no room or no exit place is left, so the free exit places cap the passengers of one
 * visit, and then it releases the places. DecideTaker marks some passengers as takers by elapsed
 * time, counted across visits.
 */
#include "game/TransportCode/CarWatcherAISpawner.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Animals/AnimalData.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/Building.h"
#include "game/Logging/MyDebug.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Points/Point.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Units/AI/AISpawnerSettings.h"

#include <vector>

namespace game {

void CarWatcherAISpawner::SetReferences(const References& r) {
    _spawnDelay = r.SpawnDelay;
    _takerSpawnDelay = r.TakerSpawnDelay;
    _settings = r.Settings;
    _roomsInteractionData = r.RoomsInteractionData;
    _building = r.ParkBuilding;
    _spawnPoints = r.SpawnPoints;
    _destroyPoints = r.DestroyPoints;
}

void CarWatcherAISpawner::Awake() {
    _coroutines = ServiceLocator::Get<CoroutineService>();
}

void CarWatcherAISpawner::OnDisable() {
    // Routines die with the disable; the exit places must not stay taken.
    if (_spawning)
        if (auto* points = _spawnPoints.Get())
            for (auto& p : points->Points)
                if (p) p->Release();
    _spawning = false;
}

void CarWatcherAISpawner::Spawn() {
    // A call while passengers are still stepping out is ignored. The flag goes up before the
    // routine starts because the routine lowers it at its end.
    if (_spawning) return;
    _spawning = true;
    _routine = StartRoutine(SpawnRoutine());
}

AnimalRoom* CarWatcherAISpawner::NextRoom() const {
    const Building* building = _building.Get();
    if (!building || !_roomsInteractionData) return nullptr;
    // A passenger goes where it can stand: a room that has filled its queue passes the next one on to
    // another watching room, and an empty room has nothing to look at.
    for (const auto& r : building->Rooms) {
        AnimalRoom* room = r.Get();
        if (!room || !_roomsInteractionData->IsWatchingRoom(room->RoomType)) continue;
        if (room->Count() == 0 || !room->QueuePoints || !room->QueuePoints->HasAvailable()) continue;
        return room;
    }
    return nullptr;
}

engine::Routine CarWatcherAISpawner::SpawnRoutine() {
    for (;;) {
        // Room and exits are looked up anew each turn, since either may fill up or vanish during
        // the wait.
        AnimalRoom* room = NextRoom();
        DefaultPointsStorage* exits = _spawnPoints.Get();
        if (!room || !exits || !exits->HasAvailable()) break;
        CreatePassenger(*room);
        co_await engine::WaitForSeconds{_spawnDelay};
    }
    if (auto* exits = _spawnPoints.Get())
        for (auto& p : exits->Points)
            if (p) p->Release();
    _spawning = false;
    _routine = {};
}

bool CarWatcherAISpawner::DecideTaker() {
    const double now = GetWorld().GetTime().TimeSinceStart();
    // The first passenger only starts the clock. With a delay of 60 and a start at 10 seconds, a
    // passenger at 70 is no taker because the comparison is strict; one at 71 is, and the next
    // needs a time past 131.
    if (!_lastTakerSpawnTime) {
        _lastTakerSpawnTime = now;
        return false;
    }
    if (now > *_lastTakerSpawnTime + _takerSpawnDelay) {
        MyDebug::Log("car: a taker steps out");
        _lastTakerSpawnTime = now;
        return true;
    }
    return false;
}

void CarWatcherAISpawner::CreatePassenger(AnimalRoom& room) {
    const bool taker = DecideTaker();
    DefaultPointsStorage& exits = *_spawnPoints;
    std::vector<Point*> free;
    for (auto& p : exits.Points)
        if (p && p->Available()) free.push_back(p.Get());
    // Needs at least one free place, which SpawnRoutine checks for before each call.
    Point& exit = *free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
    exit.Take();
    if (!_settings || !_settings->Template) return; // a park without visitors: the place is still used up
    engine::SceneObject& o = GetWorld().Instantiate(_settings->Template, exit.Position());
    // Setup runs before PassengerCreated is raised, so listeners receive a passenger that has been
    // given its room. If one of these parts is missing, the object is still created and announced,
    // but without setup.
    if (InitPassenger && _destroyPoints && _coroutines) {
        const Building* building = _building.Get();
        InitPassenger(
            o, {room, building ? building->Cashier.Get() : nullptr, *_destroyPoints, *_coroutines, taker});
    }
    PassengerCreated.Raise(o, taker);
}

} // namespace game
