#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
}

namespace game {

class AnimalSpawnPoint;
class AnimalSpawnPointsStorage;
class WildAnimal;
class WildAnimalsMonitor;
struct WildAnimalsData;

/// Creates the wild animals of one area at its spawn points, from the templates of WildAnimalsData.
class AnimalFactory : public engine::Component {
public:
    void Setup(engine::BoxCollider& animalsMoveZone, AnimalSpawnPointsStorage& spawnPointsStorage,
               WildAnimalsMonitor& monitor, const WildAnimalsData& data);

    /// A new animal at the walkable point nearest the spawn point, as its child, owning the point (which
    /// the caller has taken), initialised with the area and added to the monitor. Nullptr (with one
    /// error line) for a kind without a template.
    WildAnimal* Spawn(AnimalSpawnPoint& spawnPoint);
    /// The registry of the area's animals.
    WildAnimalsMonitor* Monitor() const;

private:
    engine::Ref<engine::BoxCollider> _animalsMoveZone;
    engine::Ref<AnimalSpawnPointsStorage> _spawnPointsStorage;
    engine::Ref<WildAnimalsMonitor> _wildAnimalsMonitor;
    const WildAnimalsData* _wildAnimalsData = nullptr;
};

} // namespace game
