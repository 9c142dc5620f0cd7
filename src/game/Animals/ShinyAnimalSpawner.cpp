/*
 * Places animals at one spawn point by chance, as long as the matching room still has space. The
 * base class calls OnSpawn at the configured delay, and each call checks room and point before it
 * rolls. When an animal is settled in that kind of room, the uncaught ones placed here are removed
 * and the point is freed.
 */
#include "game/Animals/ShinyAnimalSpawner.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/Animals/AnimalFactory.h"
#include "game/Animals/IAnimalRooms.h"
#include "game/Animals/ShinyAnimalSpawnerSettings.h"
#include "game/Animals/WildAnimal.h"
#include "game/Points/AnimalSpawnPoint.h"

namespace game {

// The settings are kept by address and must outlive the spawner. The rooms have to be set before
// OnEnable, which subscribes to nothing without them.
void ShinyAnimalSpawner::Setup(IAnimalRooms* rooms, AnimalFactory& factory, AnimalSpawnPoint& spawnPoint,
                               const ShinyAnimalSpawnerSettings& settings) {
    _building = rooms;
    _animalFactory = factory;
    _spawnPoint = spawnPoint;
    _settings = &settings;
}

std::vector<WildAnimal*> ShinyAnimalSpawner::Animals() const {
    std::vector<WildAnimal*> out;
    for (const auto& a : _animals)
        if (a) out.push_back(a.Get());
    return out;
}

void ShinyAnimalSpawner::OnEnable() {
    Spawner::OnEnable();
    if (!_building) return;
    _initialized = _building->RoomsInitialized().Subscribe([this] { FindRoom(); });
    _settled =
        _building->AnimalSettledInRoom().Subscribe([this](AnimalRoomType room) { OnAnimalSettled(room); });
}

void ShinyAnimalSpawner::OnDisable() {
    if (!_building) return;
    _building->RoomsInitialized().Unsubscribe(_initialized);
    _building->AnimalSettledInRoom().Unsubscribe(_settled);
}

void ShinyAnimalSpawner::Start() {
    if (_settings) StartSpawning(_settings->CheckDelay, false);
}

void ShinyAnimalSpawner::FindRoom() {
    // Reset first, so that a failed search leaves no room from an earlier one.
    _animalRoom.reset();
    if (_building && _spawnPoint) _animalRoom = _building->FindRoomFor(_spawnPoint->AnimalType());
}

void ShinyAnimalSpawner::OnSpawn() {
    // Covers a RoomsInitialized event that came before the subscription or found no match.
    if (!_animalRoom) FindRoom();
    if (!_animalRoom || !_building || !_settings || !_spawnPoint || !_animalFactory) return;
    if (_building->IsRoomFull(*_animalRoom) || !_spawnPoint->Available()) return;
    // Uniform over [0, 1], so a chance of 100 always spawns and 0 never does.
    const float roll =
        static_cast<float>(engine::Random::Generator().Next() >> 11) / static_cast<float>(1ull << 53);
    // SpawnChance is a percentage: at 25 the limit is 0.25, so a roll of 0.2 spawns and 0.25 does
    // not.
    if (roll >= static_cast<float>(_settings->SpawnChance) / 100.0f) return;
    // Taken before the factory runs and given back if it returns null, so that a failed spawn does
    // not block the point.
    _spawnPoint->Take();
    if (WildAnimal* animal = _animalFactory->Spawn(*_spawnPoint)) {
        _animals.emplace_back(animal);
        ++_placed;
    } else
        _spawnPoint->Release();
}

void ShinyAnimalSpawner::OnAnimalSettled(AnimalRoomType room) {
    if (!_animalRoom || room != *_animalRoom) return;
    bool cleared = false;
    for (auto& a : _animals) {
        // Caught animals are left alive and merely forgotten by the clear below. They do not count
        // as cleared, so with no uncaught animal the point is not released here.
        if (!a || a->IsCaught()) continue;
        a->Owner().Destroy();
        cleared = true;
    }
    _animals.clear();
    // The point is freed with its uncaught animals, so a later roll can place a new one.
    if (cleared && _spawnPoint) _spawnPoint->Release();
}

} // namespace game
