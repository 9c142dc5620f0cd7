#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Animals/Spawner.h"
#include "game/Types/AnimalRoomType.h"

#include <optional>
#include <vector>

namespace game {

class AnimalFactory;
class AnimalSpawnPoint;
class IAnimalRooms;
class WildAnimal;
struct ShinyAnimalSpawnerSettings;

/// Now and then places a rare shiny animal on its one spawn point, while the room of that kind exists
/// and is not full. Settling an animal into that room clears the uncaught shiny ones it placed.
class ShinyAnimalSpawner : public Spawner {
public:
    void Setup(IAnimalRooms* rooms, AnimalFactory& factory, AnimalSpawnPoint& spawnPoint,
               const ShinyAnimalSpawnerSettings& settings);

    std::vector<WildAnimal*> Animals() const;
    std::optional<AnimalRoomType> Room() const { return _animalRoom; }
    /// Every shiny animal it has placed.
    int Placed() const { return _placed; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

protected:
    void OnSpawn() override;

private:
    void FindRoom();
    void OnAnimalSettled(AnimalRoomType room);

    IAnimalRooms* _building = nullptr;
    engine::Ref<AnimalFactory> _animalFactory;
    engine::Ref<AnimalSpawnPoint> _spawnPoint;
    const ShinyAnimalSpawnerSettings* _settings = nullptr;
    std::optional<AnimalRoomType> _animalRoom;
    std::vector<engine::Ref<WildAnimal>> _animals;
    engine::EventToken _initialized, _settled;
    int _placed = 0;
};

} // namespace game
